#pragma once
// The engineering report of a record: its report pictures (7 parts of the height), each with its
// title and description, and its report files (3 parts), the newest "In Client". One view serves
// three hosts, which differ only by what they may change: the proposal report reads; the
// proposal page removes any picture and any older file; an installation job of My Jobs adds
// pictures and files and removes its user's own. It follows the host's two lists. Pictures load
// when their entry comes into sight; videos play on the view's own player, made at the first
// video and gone with the view.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CrmController;
class EngineeringReportHost;
class EngineeringReportPruning;
class EngineeringReportWrites;
class MyjobsController;
class QScrollArea;
class QVBoxLayout;
namespace crm::lead_document { struct Datum; }
namespace qb {
class Player;
class TabState;
}

class ProposedInstallationReportView : public QWidget {
    Q_OBJECT
public:
    enum class MediaKind { Picture, Video, Document };
    enum class Variant { Report, Proposal, MyJobs };

    // The proposal report's read-only tab.
    explicit ProposedInstallationReportView(EngineeringReportHost& host, QWidget* parent = nullptr);
    ~ProposedInstallationReportView() override;

    // Picture, then video, by the name's extension; anything else is drawn as a document.
    static MediaKind kindOf(const QString& image);
    // The memory-cache group of the view's pictures.
    static QString cacheGroup();
    // The height of the "History" box for `files` report files (0 with fewer than two).
    static int historyHeight(int files);

    Variant variant() const { return variant_; }
    // The view's player; null until a video was opened or previewed.
    qb::Player* player() const { return player_.get(); }

    // The "History" dialog; its route id.
    int openHistory();
    // The two upload dialogs (My Jobs only); their route ids, 0 elsewhere.
    int openPictureUpload();
    int openFileUpload();

protected:
    ProposedInstallationReportView(EngineeringReportHost& host, Variant variant, EngineeringReportPruning* pruning,
                                   EngineeringReportWrites* writes, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void rebuildEntries();
    void rebuildFiles();
    // Starts the pictures of the entries now in sight.
    void loadVisible();
    void scheduleLoadVisible();
    QWidget* entry(int index);
    QWidget* mediaTile(const QString& image);
    QWidget* fileRow(const crm::lead_document::Datum& file, bool withDelete);
    QWidget* historyBody();
    QWidget* pickedPreview(const QString& path);
    void openVideo(const QString& url);
    void savePictures();
    bool mayRemove(const QString& createdBy) const;
    void askRemovePicture(const QString& id);
    void askDeleteFile(const QString& id, const QString& date);
    void startUpload();
    // The "Upload Engineering Report" dialog around `body`: "Cancel" drops the picked file,
    // "Save" closes and runs `save`.
    int uploadDialog(QWidget* body, std::function<void()> save);
    qb::Player* ensurePlayer();
    void pausePlayer();

    EngineeringReportHost& host_;
    Variant variant_;
    EngineeringReportPruning* pruning_ = nullptr;
    EngineeringReportWrites* writes_ = nullptr;
    QPointer<QObject> hostGuard_;
    std::unique_ptr<qb::Player> player_;
    QVBoxLayout* reportSection_ = nullptr;
    QVBoxLayout* filesSection_ = nullptr;
    QPointer<QScrollArea> scroll_;
    bool loadQueued_ = false;
};

// The "Engineering Report" tab of an installation job.
class ProposedInstalationMyJobsView : public ProposedInstallationReportView {
    Q_OBJECT
public:
    explicit ProposedInstalationMyJobsView(MyjobsController& controller, QWidget* parent = nullptr);
};

// The "Engineering Report" tab of the proposal page: it loads the record by its stage when it is
// built and on each return to it.
class ProposedInstallationProposalView : public ProposedInstallationReportView {
    Q_OBJECT
public:
    explicit ProposedInstallationProposalView(CrmController& controller, QWidget* parent = nullptr);
    // Loads again whenever `tabs` comes back to `index`.
    void reloadOnReturnTo(qb::TabState* tabs, int index);

private:
    void loadByStage();
    QPointer<CrmController> c_;
};
