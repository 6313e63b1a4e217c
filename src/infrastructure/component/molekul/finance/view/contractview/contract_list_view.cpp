/*
 * Shows the billing contracts as a table with a title, an add button, a search and page links, all
 * driven by the controller's list state. The constructor builds the fixed widgets and empty boxes
 * for the search and the paging, then financelist::follow connects the state to the rebuild
 * methods. A change of the rows only marks them stale; rebuildBody converts them when the list is
 * not loading. Taps, searches and page changes go back to the controller through guarded pointers.
 */
#include "infrastructure/component/molekul/finance/view/contractview/contract_list_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/helperwidget/finance_list_parts.h"
#include "infrastructure/component/molekul/finance/helperwidget/paging_view.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_list_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kContractRowHeight = 55;
constexpr int kContractTableMinWidth = 600;
constexpr int kContractStatusWidth = 80;

// Line breaks of a server text would break the one-line cut.
QString contractOneLine(const std::optional<QString>& text) {
    // A missing text becomes an empty string, so callers can join the parts without testing each
    // one.
    QString out = text.value_or(QString());
    // The newline becomes a space before the carriage return is dropped, so "A\r\nB" ends as "A B"
    // with a single space. A carriage return on its own vanishes without leaving a space.
    out.replace(u'\n', u' ');
    out.remove(u'\r');
    return out;
}

// The status arrives as a loosely typed value. Strings are taken out directly, because dump would
// write them with their quotes; other values are shown as dumped, so a number 3 reads "3".
QString contractStatusText(const qb::Any& status) {
    if (status.is_null()) return QStringLiteral("Inactive");
    if (status.is_string()) return QString::fromStdString(status.get<std::string>());
    return QString::fromStdString(status.dump());
}

}  // namespace

// Must return exactly five cells in the order of the columns set up in the constructor. Static and
// free of controller state, so it depends on nothing but the contract passed in.
QStringList ContractListView::rowCells(const finance::billing_contract_list::Datum& c) {
    const auto& project = c.project;
    // The conditional yields a temporary optional, whose lifetime the const reference extends to
    // the end of the function. A missing project therefore gives an empty address and not a
    // dangling one.
    const auto& address = project ? project->contactAddress : std::nullopt;
    const QString projectNo = project ? contractOneLine(project->projectNo) : QString();
    const QString name = address ? contractOneLine(address->name) : QString();
    const QString where = address ? contractOneLine(address->address) : QString();
    const QString month = QStringLiteral("MMMM yyyy");
    // The newline splits the first cell into the two lines of its TwoLine column, which is why the
    // parts were freed of their own breaks. Project no "P1", name "North" and address "Main St"
    // give "P1 North" over "Main St"; with no project, only the separating space and newline
    // remain.
    return {projectNo + u' ' + name + u'\n' + where, c.number.value_or(QString()),
            FormatTimeString::asSent(c.startDate.value_or(QString()), month),
            FormatTimeString::asSent(c.endDate.value_or(QString()), month), contractStatusText(c.status)};
}

ContractListView::ContractListView(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ContractListView"));
    // A plain widget does not paint its background by itself; with auto fill on, Qt paints it in
    // the palette's Window colour, set to white below.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::white));
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    title_ = new KitLabel;
    title_->setObjectName(QStringLiteral("contractListTitle"));
    headingB1.copyWith(KitColor::darkText).applyTo(title_);
    header->addWidget(title_, 1);
    // Shared by the callbacks below, which capture copies of it, so they do nothing once the
    // controller has been destroyed.
    QPointer<FinanceController> guard = controller;
    add_ = new ElevatedVeltaroButton({.text = QStringLiteral("Add Billing Contract"),
                                      .textStyle = headingSemi5,
                                      .textColor = KitColor::white,
                                      .backgroundColor = KitColor::darkText,
                                      .onPressed = [guard] {
                                          if (guard) guard->addBillingContract();
                                      },
                                      .shape = 10,
                                      .width = 210,
                                      .height = 48,
                                      .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                      .iconWidth = 20,
                                      .iconColor = KitColor::white});
    add_->setObjectName(QStringLiteral("addBillingContract"));
    add_->setCursor(Qt::PointingHandCursor);
    header->addWidget(add_);
    column->addLayout(header);
    paddingEnterMid.addTo(column);

    // Stays empty here and only reserves the place between header and body; rebuildSearch puts the
    // input in. pagingBox_ does the same for the page links below the body.
    searchBox_ = new QVBoxLayout;
    searchBox_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(searchBox_);
    paddingEnterMid.addTo(column);

    // Holds three pages, the spinner card, the empty state and the table card, of which one shows
    // at a time. rebuildBody picks the page.
    body_ = new QStackedWidget;
    body_->setObjectName(QStringLiteral("contractListBody"));
    auto* spinnerBox = new QWidget;
    auto* spinnerLine = new QVBoxLayout(spinnerBox);
    spinnerLine->addWidget(new LoadingVeltaro, 0, Qt::AlignCenter);
    loading_ = new CardVeltaro({.child = spinnerBox});
    loading_->setObjectName(QStringLiteral("contractListLoading"));
    body_->addWidget(loading_);

    auto* blank = new ScreenBlank({.title = QStringLiteral("No billing contract to show here"),
                                   .desc = QStringLiteral("When you get any billing contract, they\u2019ll show up here"),
                                   .icon = QStringLiteral("assets/icons/ic_contract_zero.svg"),
                                   .iconWidth = 140});
    blank->setObjectName(QStringLiteral("contractListEmpty"));
    empty_ = blank;
    body_->addWidget(empty_);

    // The columns here and the cells of rowCells must be changed together, since a cell is matched
    // to its column by position.
    table_ = new CheckDataTable({.columns = {{QStringLiteral("Project Name"), 1.2, CheckCell::TwoLine},
                                             {QStringLiteral("Contract No"), 1},
                                             {QStringLiteral("Start Contract"), 0.67},
                                             {QStringLiteral("End Contract"), 0.67},
                                             {QStringLiteral("Status"), 1, CheckCell::Status, kContractStatusWidth}},
                                 .minimumWidth = kContractTableMinWidth,
                                 .ticks = false,
                                 .rowHeight = kContractRowHeight,
                                 .onRowTap = [guard](int row) {
                                     // The tapped row number goes to the controller as it is, so
                                     // the table must keep the rows in the order of contractList.
                                     if (guard) guard->openBillingContract(row);
                                 }});
    table_->setObjectName(QStringLiteral("contractTable"));
    tableCard_ = new CardVeltaro({.child = table_});
    tableCard_->setObjectName(QStringLiteral("contractTableCard"));
    body_->addWidget(tableCard_);
    column->addWidget(body_, 1);

    pagingBox_ = new QVBoxLayout;
    pagingBox_->setContentsMargins(0, 10, 0, 0);
    column->addLayout(pagingBox_);

    // The widgets exist by now, so the accessors for the title, body and table return valid
    // pointers even without a controller.
    if (!controller) return;
    FinanceListState& s = controller->lists();
    auto setTitle = [this, guard] {
        if (guard) title_->setText(guard->lists().contractTitle());
    };
    s.contractTitle.listen(this, setTitle);
    // Fills in the present title; the listener above handles the changes after that.
    setTitle();
    // The rows callback does no conversion itself, so rows replaced during a load cost nothing
    // until rebuildBody shows them.
    financelist::follow(this, s.contractSearch, s.contractList, s.isLoadingContract, s.contractMeta, s.contractPage,
                        {.search = [this] { rebuildSearch(); },
                         .rows = [this] { rowsStale_ = true; },
                         .body = [this] { rebuildBody(); },
                         .paging = [this] { rebuildPaging(); }});
}

// Makes a new search input over the state's contractSearch and hands it to swapIn together with
// the box and the member that tracks the current input. Its action fetches the list again and
// passes no text.
void ContractListView::rebuildSearch() {
    if (!controller_) return;
    QPointer<FinanceController> guard = controller_;
    financelist::swapIn(searchBox_, search_, financelist::search(controller_->lists().contractSearch, [guard] {
        if (guard) guard->fetchBillingContractList();
    }, QStringLiteral("contractSearch")));
}

// Chooses the page by priority: no controller gives the empty state, then loading gives the
// spinner, and only then do the contracts decide.
void ContractListView::rebuildBody() {
    if (!controller_) {
        body_->setCurrentWidget(empty_);
        return;
    }
    const FinanceListState& s = controller_->lists();
    if (s.isLoadingContract()) {
        body_->setCurrentWidget(loading_);
        return;
    }
    // Reached only when nothing is loading, so the flag stays set through a load and the rows are
    // converted once afterwards. A later call without changed rows just switches the page and
    // leaves the table as it is.
    if (rowsStale_) {
        rowsStale_ = false;
        QList<QStringList> rows;
        rows.reserve(s.contractList.size());
        for (const auto& c : s.contractList()) rows.append(rowCells(c));
        table_->setRows(std::move(rows));
    }
    // The table has been refilled even for an empty list, so no old rows remain behind the empty
    // state.
    body_->setCurrentWidget(s.contractList.isEmpty() ? empty_ : tableCard_);
}

// Builds the page links anew from the current meta data and page number. The first argument tells
// the helper whether there are any contracts.
void ContractListView::rebuildPaging() {
    if (!controller_) return;
    const FinanceListState& s = controller_->lists();
    QPointer<FinanceController> guard = controller_;
    financelist::swapIn(pagingBox_, paging_, financelist::paging(!s.contractList.isEmpty(), s.contractMeta(), s.contractPage(), [guard](int page) {
        if (guard) guard->fetchcontractsWithPagination(page);
    }));
}
