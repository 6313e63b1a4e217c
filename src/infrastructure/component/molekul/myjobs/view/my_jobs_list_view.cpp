/*
 * Shows either the survey or the installation jobs, chosen once by Kind. The constructor builds
 * the fixed frame and then listens to the controller's list state; each change rebuilds just the
 * part it touches: search field, rows or page bar. Taps, searches and page changes go to the
 * controller, and their results come back through those same listeners. The body is a stack that
 * shows placeholders, table or empty notice.
 */
#include "infrastructure/component/molekul/myjobs/view/my_jobs_list_view.h"

#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Eight bars of 48 pixels with gaps of 10 take 8 * 48 + 7 * 10 = 454 pixels.
constexpr int kJobPlaceholders = 8;
constexpr int kJobPlaceholderHeight = 48;

// Takes both the survey and the installation row types, as long as contactAddress and its name can
// be unset. Either one missing gives an empty text.
QString jobSiteName(const auto& row) {
    return row.contactAddress ? row.contactAddress->name.value_or(QString()) : QString();
}

// Makes one cell per text, in column order. The items have no owner until appendRow() hands them
// to the model, so the result must go there.
QList<QStandardItem*> jobRowItems(const QStringList& texts) {
    QList<QStandardItem*> items;
    for (const QString& t : texts) {
        auto* item = new QStandardItem(t);
        item->setEditable(false);
        items.append(item);
    }
    return items;
}

}  // namespace

// Without a controller the constructor stops after the frame: there is no search field, page bar
// or listener, and the body stays on the placeholders, the first widget put in the stack.
MyJobsListView::MyJobsListView(MyjobsController* controller, Kind kind, QWidget* parent)
    : QWidget(parent), controller_(controller), kind_(kind) {
    const bool survey = kind == Kind::Survey;
    setObjectName(survey ? QStringLiteral("SurveyMyJobs") : QStringLiteral("InstallationMyJobs"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* title = new QLabel(survey ? QStringLiteral("Survey") : QStringLiteral("Installation"));
    title->setObjectName(survey ? QStringLiteral("surveyJobsTitle") : QStringLiteral("installationJobsTitle"));
    headingB1.copyWith(KitColor::darkText).applyTo(title);
    column->addWidget(title);
    paddingEnterMid.addTo(column);

    // This layout keeps the place under the title, so a rebuilt search field lands in the same
    // spot. pageBarBox_ does the same for the page bar.
    searchRow_ = new QVBoxLayout;
    searchRow_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(searchRow_);
    paddingEnterMid.addTo(column);

    body_ = new QStackedWidget;
    body_->setObjectName(survey ? QStringLiteral("surveyJobsBody") : QStringLiteral("installationJobsBody"));
    placeholders_ = new QWidget;
    auto* shimmer = new QVBoxLayout(placeholders_);
    shimmer->setContentsMargins(0, 0, 0, 0);
    shimmer->setSpacing(10);
    for (int i = 0; i < kJobPlaceholders; ++i) shimmer->addWidget(new ShimmerRowPlaceholder(kJobPlaceholderHeight));
    shimmer->addStretch();
    body_->addWidget(placeholders_);

    model_ = new QStandardItemModel(this);
    table_ = new QTableView;
    table_->setObjectName(survey ? QStringLiteral("surveyJobRows") : QStringLiteral("installationJobRows"));
    table_->setModel(model_);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setShowGrid(false);
    table_->setAlternatingRowColors(true);
    // No wrapping, together with eliding at the right, keeps long texts on one line within the
    // fixed row height.
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->setCursor(Qt::PointingHandCursor);
    table_->setStyleSheet(QStringLiteral("QTableView { border: 1px solid #E6E6E6; border-radius: 6px; }"));
    body_->addWidget(table_);

    auto* blank = new ScreenBlank(
        survey ? ScreenBlank::Options{.title = QStringLiteral("No survey job for you yet"),
                                      .desc = QStringLiteral("When you have any survey job, they\u2019ll show up here.")}
               : ScreenBlank::Options{.title = QStringLiteral("No installation job for you yet"),
                                      .desc = QStringLiteral(
                                          "When you have any installation job, they\u2019ll show up here.")});
    blank->setObjectName(survey ? QStringLiteral("surveyJobsEmpty") : QStringLiteral("installationJobsEmpty"));
    empty_ = blank;
    body_->addWidget(empty_);
    column->addWidget(body_, 1);

    pageBarBox_ = new QVBoxLayout;
    pageBarBox_->setContentsMargins(0, 10, 0, 0);
    column->addLayout(pageBarBox_);

    MyjobsController* c = controller_;
    if (!c) return;
    QPointer<MyjobsController> guard = c;
    // The table row is used as the position in the controller's list. This holds because
    // rebuildRows() appends jobs in list order; sorting or filtering the table would open the
    // wrong job.
    connect(table_, &QTableView::clicked, this, [guard, survey](const QModelIndex& index) {
        if (!guard) return;
        if (survey) guard->openSurveyJob(index.row());
        else guard->openInstallationJob(index.row());
    });
    MyjobsListState& s = c->lists();
    // The search field is built on the text holder that was current at the time, so it must be
    // rebuilt when the holder is replaced.
    connect(&s.searchController, &TextFieldHolder::replaced, this, [this] { rebuildSearch(); });
    // Each kind listens to its own values only, so loading one list does not redraw the other.
    // mySurveyorList has no listener here; it is read whenever surveyList or the loading flag
    // redraws the rows.
    if (survey) {
        s.surveyList.listen(this, [this] { rebuildRows(); });
        s.isLoadingSurvey.listen(this, [this] { rebuildRows(); });
        s.metaSurvey.listen(this, [this] { rebuildPageBar(); });
        s.pageSurvey.listen(this, [this] { rebuildPageBar(); });
    } else {
        s.installationList.listen(this, [this] { rebuildRows(); });
        s.isLoadingInstallation.listen(this, [this] { rebuildRows(); });
        s.metaInstallation.listen(this, [this] { rebuildPageBar(); });
        s.pageInstallation.listen(this, [this] { rebuildPageBar(); });
    }
    // First fill, from whatever the controller holds by now. The rebuild methods need the model,
    // the stack and both holder layouts, so these calls come last.
    rebuildSearch();
    rebuildRows();
    rebuildPageBar();
}

// Runs on a search and fetches the list of this view's kind. The rows change later, through the
// listeners.
void MyJobsListView::load() {
    if (!controller_) return;
    if (kind_ == Kind::Survey) controller_->fetchListSurvey();
    else controller_->fetchListInstallation();
}

// Replaces the field instead of updating it. The old one is hidden at once, and deleteLater()
// frees it from the event loop, which also holds when the rebuild starts inside one of its own
// handlers.
void MyJobsListView::rebuildSearch() {
    if (search_) {
        search_->hide();
        search_->deleteLater();
        search_ = nullptr;
    }
    if (!controller_) return;
    search_ = new InputVeltaroSufix({.controller = controller_->lists().searchController.current(),
                                     .hint = QStringLiteral("Search"),
                                     .width = 300,
                                     .onSearch = [this] { load(); }});
    search_->setObjectName(kind_ == Kind::Survey ? QStringLiteral("surveyJobsSearch")
                                                 : QStringLiteral("installationJobsSearch"));
    searchRow_->addWidget(search_, 0, Qt::AlignLeft);
}

// Refills the table from the controller's state and then picks the page of the stack. The model is
// emptied first, so during loading rowTexts() returns nothing and old rows cannot be tapped.
void MyJobsListView::rebuildRows() {
    model_->clear();
    if (!controller_) return;
    const MyjobsListState& s = controller_->lists();
    const bool survey = kind_ == Kind::Survey;
    if (survey ? s.isLoadingSurvey() : s.isLoadingInstallation()) {
        body_->setCurrentWidget(placeholders_);
        return;
    }
    if (survey) {
        for (qsizetype i = 0; i < s.surveyList.size(); ++i) {
            const auto& row = s.surveyList.at(i);
            // Answers are matched to jobs by position, and the answer list may be shorter. With
            // three jobs and two answers, the third row gets an empty last cell, as does a job
            // whose answer is unset.
            const auto& mine = i < s.mySurveyorList.size() ? s.mySurveyorList.at(i) : std::nullopt;
            model_->appendRow(jobRowItems({row.leadNo.value_or(QString()), jobSiteName(row),
                                           row.clientName.value_or(QString()),
                                           mine ? mine->status.value_or(QString()) : QString()}));
        }
    } else {
        for (const auto& row : s.installationList())
            model_->appendRow(jobRowItems({row.leadNo.value_or(QString()), jobSiteName(row),
                                           row.clientName.value_or(QString())}));
    }
    const int rows = model_->rowCount();
    // Clearing the model resets the table's sections, so heights and column modes are set again on
    // each rebuild.
    for (int r = 0; r < rows; ++r) table_->setRowHeight(r, 44);
    // Number and answer as wide as they need, site and client share the rest.
    QHeaderView* header = table_->horizontalHeader();
    // Must come after the rows are added, since a cleared model has no columns until the first
    // appendRow(). A survey table has columns 0 to 3, with 1 and 2 stretched; an installation
    // table ends at 2, so only its column 0 fits the content.
    for (int col = 0; col < model_->columnCount(); ++col)
        header->setSectionResizeMode(col, col == 1 || col == 2 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    body_->setCurrentWidget(rows > 0 ? static_cast<QWidget*>(table_) : empty_);
}

// Builds a new bar for each change of page or meta data. When there are no links, the old bar is
// removed and none takes its place.
void MyJobsListView::rebuildPageBar() {
    if (pageBar_) {
        // A page tap can lead back here while the old bar is still handling it, so the bar is
        // hidden now and deleted later.
        pageBar_->hide();
        pageBar_->deleteLater();
        pageBar_ = nullptr;
    }
    if (!controller_) return;
    const MyjobsListState& s = controller_->lists();
    const bool survey = kind_ == Kind::Survey;
    const PageMeta& meta = survey ? s.metaSurvey() : s.metaInstallation();
    if (meta.links.isEmpty()) return;
    QPointer<MyjobsController> guard = controller_;
    // The bar gets its links and current page at construction and reports a tapped page to the
    // fetch of the matching kind. The guard makes a tap do nothing once the controller is gone.
    auto* bar = new PageBar({.links = meta.links,
                             .currentPage = survey ? s.pageSurvey() : s.pageInstallation(),
                             .onPage = [guard, survey](int page) {
                                 if (!guard) return;
                                 if (survey) guard->fetchWithPaginationSurveyList(page);
                                 else guard->fetchWithPaginationInstallationList(page);
                             }});
    bar->setObjectName(survey ? QStringLiteral("surveyJobsPageBar") : QStringLiteral("installationJobsPageBar"));
    pageBar_ = bar;
    pageBarBox_->addWidget(bar);
}

// Reads the texts back from the model, top to bottom: four per survey job, three per installation
// job. It relies on each cell holding an item, which jobRowItems() provides.
QList<QStringList> MyJobsListView::rowTexts() const {
    QList<QStringList> out;
    for (int r = 0; r < model_->rowCount(); ++r) {
        QStringList row;
        for (int col = 0; col < model_->columnCount(); ++col) row << model_->item(r, col)->text();
        out << row;
    }
    return out;
}
