#pragma once
// A job list of My Jobs until its own cards come: the title, the search on the screen's one
// search field, placeholders while the list loads, one row per job (lead number, site, client;
// the surveyor's answer on a survey job), the empty state and the page bar. A row tap opens the
// job.
#include <QPointer>
#include <QWidget>

class InputVeltaroSufix;
class MyjobsController;
class QStandardItemModel;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

class MyJobsListView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Survey, Installation };
    MyJobsListView(MyjobsController* controller, Kind kind, QWidget* parent = nullptr);

    QTableView* rows() const { return table_; }
    InputVeltaroSufix* search() const { return search_; }
    // The rows' texts, one list per row (for tests).
    QList<QStringList> rowTexts() const;

private:
    void rebuildSearch();
    void rebuildRows();
    void rebuildPageBar();
    void load();

    QPointer<MyjobsController> controller_;
    Kind kind_;
    QVBoxLayout* searchRow_ = nullptr;
    InputVeltaroSufix* search_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* placeholders_ = nullptr;
    QWidget* empty_ = nullptr;
    QTableView* table_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QVBoxLayout* pageBarBox_ = nullptr;
    QWidget* pageBar_ = nullptr;
};
