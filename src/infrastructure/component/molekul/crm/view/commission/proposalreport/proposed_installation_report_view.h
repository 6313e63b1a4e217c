#pragma once
// The report's "Engineering Report" tab: the record's proposed-installation media (7 parts of
// the height), each with its sub-category and description, and the newest engineering report
// file (3 parts). It follows the host's two lists. Pictures load when their entry comes into
// sight; videos play on the tab's own player, made at the first video tap and gone with the tab.
#include <QPointer>
#include <QWidget>

#include <memory>

class ProposalReportHost;
class QScrollArea;
class QVBoxLayout;
namespace qb { class Player; }

class ProposedInstallationReportView : public QWidget {
    Q_OBJECT
public:
    enum class MediaKind { Picture, Video, Document };

    explicit ProposedInstallationReportView(ProposalReportHost& host, QWidget* parent = nullptr);
    ~ProposedInstallationReportView() override;

    // Picture, then video, by the name's extension; anything else is drawn as a document.
    static MediaKind kindOf(const QString& image);
    // The memory-cache group of the tab's pictures.
    static QString cacheGroup();

    // The tab's player; null until a video tile was tapped.
    qb::Player* player() const { return player_.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void rebuildEntries();
    void rebuildFiles();
    // Starts the pictures of the entries now in sight.
    void loadVisible();
    void scheduleLoadVisible();
    QWidget* entry(const QString& image, const QString& title, const QString& desc);
    QWidget* mediaTile(const QString& image);
    void openVideo(const QString& url);
    void savePictures();

    ProposalReportHost& host_;
    std::unique_ptr<qb::Player> player_;
    QVBoxLayout* reportSection_ = nullptr;
    QVBoxLayout* filesSection_ = nullptr;
    QPointer<QScrollArea> scroll_;
    bool loadQueued_ = false;
};
