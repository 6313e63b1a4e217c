#pragma once
// The "Others" subjects of one building, the layout and behaviour that the editable page and its
// report twin share: the app bar "<title> / Survey Result / <category>", the record band, the
// building's name with "Add Others", and one card per subject in a list that makes its cards as
// they scroll into view (hundreds of subjects open at once), or the empty box. "Add Others" shows
// only on a host that can add subjects (the CRM controller), in "Survey"; it opens the
// add-subject dialog. The page redraws whenever a host member it shows changes.
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>

class BuildingReportHost;
class GlobalAppBar;
class QVBoxLayout;
class SurveyMediaViewer;
namespace crm::other_detail { struct Datum; }

// A scrolling column that makes its rows only as they come near the visible part.
class LazyColumn : public QScrollArea {
    Q_OBJECT
public:
    LazyColumn(int count, std::function<QWidget*(int index)> make, QWidget* parent = nullptr);
    int count() const { return count_; }
    // The rows made so far, in order.
    QList<QWidget*> rows() const { return rows_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void fill();

    int count_;
    std::function<QWidget*(int)> make_;
    QVBoxLayout* column_ = nullptr;
    QList<QWidget*> rows_;
    int filledHeight_ = 0;
};

class SurveyOthersPage : public QWidget {
    Q_OBJECT
public:
    enum class Variant { Editable, Report };
    // Makes the card of one subject.
    using CardFactory = std::function<QWidget*(const crm::other_detail::Datum& subject)>;

    SurveyOthersPage(const QString& objectName, BuildingReportHost& host, const QString& title, Variant variant,
                     CardFactory cards, QWidget* parent = nullptr);

    BuildingReportHost& othersHost() const { return host_; }
    GlobalAppBar* appBar() const { return appBar_; }
    // The subject list as last drawn; null while the empty box shows.
    LazyColumn* list() const;

    // Whether "Add Others" shows: a host that adds subjects, in stage "Survey".
    static bool offersAdd(BuildingReportHost& host);
    // The add-subject dialog on empty fields; its route id, 0 on a host that cannot add. The
    // picked files are tiles of `viewer` (without one, of a viewer of the dialog's own); on the
    // report page every picked file is drawn as a picture thumbnail.
    static int showAddSubject(BuildingReportHost& host, Variant variant, SurveyMediaViewer* viewer = nullptr);
    // The removal question of a subject's card: "Remove Subject" closes it and runs `remove`
    // while `owner` lives. Its route id.
    static int askRemoveSubject(QObject* owner, const QString& subject, std::function<void()> remove);
    // The editable page's viewer (its one media player), null on the report page.
    SurveyMediaViewer* viewer() const { return viewer_; }

private:
    void rebuild();
    QWidget* addButton(const char* name);

    BuildingReportHost& host_;
    QPointer<QObject> hostObject_;
    Variant variant_;
    CardFactory cards_;
    GlobalAppBar* appBar_ = nullptr;
    QVBoxLayout* bodyBox_ = nullptr;
    QPointer<QWidget> body_;
    SurveyMediaViewer* viewer_ = nullptr;
};
