/*
 * Shows a searchable, paged list of contracts and switches between an empty state, a spinner and a
 * table. The constructor builds the fixed widgets once, and financelist::follow() then ties four
 * callbacks to the controller's state. The search and paging widgets are replaced on each rebuild,
 * while the table stays and only gets new rows. A change of rows merely sets rowsStale_;
 * rebuildBody() turns the contracts into cells when the table is about to be shown.
 */
#include "infrastructure/component/molekul/biling/view/contract_content_view.h"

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
#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The height has to hold the two lines of the "Project Name" cell.
constexpr int kBilingContractRowHeight = 55;
constexpr int kBilingContractStatusWidth = 90;

// A server text on one line: its line breaks as blanks.
QString bilingOneLine(const std::optional<QString>& text) {
    QString out = text.value_or(QString());
    // The pair goes first: "A\r\nB" becomes "A B", where replacing the single characters first
    // would leave two blanks. rowCells() needs text free of line breaks, as it uses one to part
    // the two lines of a cell.
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\n', u' ');
    out.replace(u'\r', u' ');
    return out;
}

// The status can be a JSON value of different types. Strings are read directly because dump()
// would put quotes around them; a number such as 1 becomes "1".
QString bilingContractStatus(const qb::Any& status) {
    if (status.is_null()) return QStringLiteral("Inactive");
    if (status.is_string()) return QString::fromStdString(status.get<std::string>());
    return QString::fromStdString(status.dump());
}

}  // namespace

// Number "P-12", name "North Hall" and address "Main St 5" give "P-12 North Hall\nMain St 5". A
// project without an address record keeps its number and has an empty second line.
QStringList ContractContentView::rowCells(const finance::billing_contract_list::Datum& c) {
    QString project;
    QString where;
    if (!c.project) {
        project = QStringLiteral("Project is missing");
        where = QStringLiteral("Project Address is missing");
    } else {
        project = bilingOneLine(c.project->projectNo);
        if (const auto& address = c.project->contactAddress) {
            project += u' ' + bilingOneLine(address->name);
            where = bilingOneLine(address->address);
        }
    }
    // The order must match the columns set in the constructor, where the first is a two-line cell
    // and the last a status cell.
    return {project + u'\n' + where, c.number.value_or(QString()),
            FormatTimeString::asSent(c.endDate.value_or(QString()), QStringLiteral("MMMM yyyy")),
            bilingContractStatus(c.status)};
}

ContractContentView::ContractContentView(BilingController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ContractContentView"));
    // A plain QWidget paints no background of its own; this makes it fill itself with the
    // palette's window colour, set to white below.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::white));
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<BilingController> guard = controller;

    title_ = new KitLabel(QStringLiteral("Contracts"));
    title_->setObjectName(QStringLiteral("bilingContractTitle"));
    headingB1.copyWith(KitColor::darkText).applyTo(title_);
    column->addWidget(title_);
    paddingEnterMid.addTo(column);

    searchBox_ = new QVBoxLayout;
    searchBox_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(searchBox_);
    paddingEnterMid.addTo(column);

    // Two stacks are nested: this one chooses between the empty state and the card, cardBody_
    // between spinner and table inside the card. A stack shows its first widget until told
    // otherwise, so the page starts on the empty state.
    body_ = new QStackedWidget;
    body_->setObjectName(QStringLiteral("bilingContractBody"));
    auto* blank = new ScreenBlank({.title = QStringLiteral("No billing contract to show here"),
                                   .desc = QStringLiteral("When you get any billing contract, they\u2019ll show up here"),
                                   .icon = QStringLiteral("assets/icons/ic_contract_zero.svg"),
                                   .iconWidth = 140});
    blank->setObjectName(QStringLiteral("bilingContractEmpty"));
    empty_ = blank;
    body_->addWidget(empty_);

    cardBody_ = new QStackedWidget;
    auto* spinnerBox = new QWidget;
    auto* spinnerLine = new QVBoxLayout(spinnerBox);
    spinnerLine->addWidget(new LoadingVeltaro, 0, Qt::AlignCenter);
    spinner_ = spinnerBox;
    spinner_->setObjectName(QStringLiteral("bilingContractLoading"));
    cardBody_->addWidget(spinner_);
    table_ = new CheckDataTable({.columns = {{QStringLiteral("Project Name"), 1.4, CheckCell::TwoLine},
                                             {QStringLiteral("No Contract"), 1},
                                             {QStringLiteral("Contract End Date"), 0.7},
                                             {QStringLiteral("Status"), 0.7, CheckCell::Status, kBilingContractStatusWidth}},
                                 .minimumWidth = 600,
                                 .ticks = false,
                                 .rowHeight = kBilingContractRowHeight,
                                 .onRowTap = [guard](int row) {
                                     if (guard) guard->openBillingContract(row);
                                 }});
    table_->setObjectName(QStringLiteral("bilingContractTable"));
    cardBody_->addWidget(table_);
    tableCard_ = new CardVeltaro({.child = cardBody_});
    tableCard_->setObjectName(QStringLiteral("bilingContractCard"));
    body_->addWidget(tableCard_);
    column->addWidget(body_, 1);

    pagingBox_ = new QVBoxLayout;
    pagingBox_->setContentsMargins(0, 10, 0, 0);
    column->addLayout(pagingBox_);

    // Without a controller the title and the empty state remain, and the search and paging boxes
    // stay empty.
    if (!controller) return;
    BilingState& s = controller->state();
    // The rows callback does no work on the table, so changes that arrive while it is hidden cost
    // only a flag.
    financelist::follow(this, s.contractSearch, s.contractList, s.isLoadingContract, s.contractMeta, s.contractPage,
                        {.search = [this] { rebuildSearch(); },
                         .rows = [this] { rowsStale_ = true; },
                         .body = [this] { rebuildBody(); },
                         .paging = [this] { rebuildPaging(); }});
}

// Makes a new search field on the state's search value and swaps it for the one in search_, so
// callers should not keep the old pointer.
void ContractContentView::rebuildSearch() {
    if (!controller_) return;
    QPointer<BilingController> guard = controller_;
    financelist::swapIn(searchBox_, search_, financelist::search(controller_->state().contractSearch, [guard] {
        if (guard) guard->fetchBillingContractList();
    }, QStringLiteral("bilingContractSearch")));
}

void ContractContentView::rebuildBody() {
    if (!controller_) return;
    const BilingState& s = controller_->state();
    // Both early returns leave rowsStale_ as it is. Rows that change during loading are therefore
    // still filled in once the spinner goes.
    if (s.contractList.isEmpty()) {
        body_->setCurrentWidget(empty_);
        return;
    }
    body_->setCurrentWidget(tableCard_);
    if (s.isLoadingContract()) {
        cardBody_->setCurrentWidget(spinner_);
        return;
    }
    // Skipped when only the loading state changed, so the table keeps its present rows.
    if (rowsStale_) {
        rowsStale_ = false;
        QList<QStringList> rows;
        rows.reserve(s.contractList.size());
        for (const auto& c : s.contractList()) rows.append(rowCells(c));
        table_->setRows(std::move(rows));
    }
    cardBody_->setCurrentWidget(table_);
}

// The first argument tells whether the list has rows. A page link asks the controller for that
// page, and the new state then leads back to this view.
void ContractContentView::rebuildPaging() {
    if (!controller_) return;
    const BilingState& s = controller_->state();
    QPointer<BilingController> guard = controller_;
    financelist::swapIn(pagingBox_, paging_, financelist::paging(!s.contractList.isEmpty(), s.contractMeta(), s.contractPage(), [guard](int page) {
        if (guard) guard->fetchContractsWithPagination(page);
    }));
}
