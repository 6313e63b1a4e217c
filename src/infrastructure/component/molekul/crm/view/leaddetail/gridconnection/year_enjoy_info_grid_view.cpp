/*
 * Fills one scrolling column with a connection's name, its data source bar, its bills and four
 * summary rows, and builds the whole column anew whenever one of the values it listens to changes.
 * The constructor registers those listeners and then runs rebuild() once itself. Each run reads
 * everything from the controller's state, so the view keeps no copy of a bill or a sum. Clicks on
 * the pencil and the add button are handed to YearEnjoyDialogs; this code does not write to the
 * state itself.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/year_enjoy_info_grid_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/bill_widget.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/item_summary.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/year_enjoy_dialogs.h"
#include "infrastructure/component/organism/global/waiting_veil.h"
#include "presentation/crm/controllers/grid_connection_host.h"
#include "presentation/crm/controllers/grid_work.h"
#include "presentation/crm/controllers/crm_grid_rules.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "presentation/crm/controllers/crm_yearly_enjoy_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QRgb kDarkBar = 0xFF3F3F3F;
constexpr QRgb kLightBlock = 0xFFF5F5F5;

// The object name doubles as the stylesheet's selector, so the background and the rounded corners
// stay on this widget and do not spread to the labels inside it. A plain QWidget paints a
// stylesheet background only with WA_StyledBackground set. QColor::name() drops the alpha:
// 0xFF3F3F3F ends up as "#3f3f3f".
QWidget* filled(QRgb color, const char* name) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#%1{background:%2;border-radius:8px}")
                         .arg(QString::fromLatin1(name), QColor::fromRgba(color).name()));
    return w;
}

}  // namespace

// Without a controller the view stays an empty scroll column that listens to nothing.
YearEnjoyInfoGridView::YearEnjoyInfoGridView(GridConnectionHost* controller, GridForm form, QWidget* parent)
    : QWidget(parent), controller_(controller), form_(form) {
    setObjectName(QStringLiteral("YearEnjoyInfoGridView"));
    column_ = gridparts::scrollColumn(this, QMargins(4, 12, 4, 12));
    if (!controller) return;
    // One closure serves all the sources: rebuild() reads every value again, so it need not know
    // which one changed.
    const auto again = [this] { rebuild(); };
    controller->gridTechnical().connectionNameDetail.listen(this, again);
    controller->gridYearly().dataSource.listen(this, again);
    controller->gridYearly().billList.listen(this, again);
    controller->listenGridRules(this, again);
    // Shows the values already held, without waiting for a first change.
    rebuild();
    // A bill opened for editing loads under the page's veil.
    new WaitingVeil(this, {column_->parentWidget()}, &controller->gridYearly().isLoadingBill);
}

// The column is emptied before the controller is looked at, so rows cannot pile up from run to
// run, and a controller that is gone leaves a blank page instead of old figures.
void YearEnjoyInfoGridView::rebuild() {
    gridparts::clearLayout(column_);
    // The click handlers below capture this local reference by value, so they do not reach through
    // the view for the controller.
    GridHostRef c = controller_;
    if (!c) return;
    // Read once for the run: the pencil and the add button appear together or not at all.
    const bool survey = c->editsGridData();
    CrmYearlyEnjoyState& y = c->gridYearly();

    auto* name = new KitLabel(c->gridTechnical().connectionNameDetail());
    name->setObjectName(QStringLiteral("yearlyConnectionName"));
    headingB2.copyWith(KitColor::darkText).applyTo(name);
    column_->addWidget(name);
    auto* heading = new KitLabel(QStringLiteral("Yearly Enjoy Info"));
    headingSemi3.copyWith(KitColor::darkText).applyTo(heading);
    column_->addWidget(heading);

    // The data source bar.
    QWidget* bar = filled(kDarkBar, "dataSourceBar");
    auto* bh = new QHBoxLayout(bar);
    bh->setContentsMargins(16, 10, 16, 10);
    auto* bv = new QVBoxLayout;
    bv->setSpacing(2);
    auto* caption = new KitLabel(QStringLiteral("Data Source"));
    regular5.copyWith(KitColor::white).applyTo(caption);
    auto* source = new KitLabel(crmgrid::dataSourceName(y.dataSource()));
    source->setObjectName(QStringLiteral("dataSourceName"));
    headingSemi3.copyWith(KitColor::white).applyTo(source);
    bv->addWidget(caption);
    bv->addWidget(source);
    bh->addLayout(bv, 1);
    if (survey) {
        auto* pencil = new QToolButton;
        pencil->setObjectName(QStringLiteral("dataSourceEdit"));
        pencil->setAutoRaise(true);
        pencil->setCursor(Qt::PointingHandCursor);
        pencil->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_pencil.svg"), 20,
                                          KitColor::argb(KitColor::white), 2.0)));
        pencil->setIconSize(QSize(20, 20));
        // The pencil is the connection's context, so the handler goes with the button at the next
        // rebuild. The returned task is not awaited: the click returns while the dialog's
        // coroutine carries on by itself.
        connect(pencil, &QToolButton::clicked, pencil, [c] { YearEnjoyDialogs::editDataSource(c); });
        bh->addWidget(pencil);
    }
    column_->addWidget(bar);

    // The bills.
    QWidget* block = filled(kLightBlock, "billBlock");
    auto* blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(16, 10, 16, 10);
    // The same list gives the bill rows here and the count for the summary below, so the two agree
    // within a run.
    const auto& bills = y.billList();
    if (bills.isEmpty()) {
        auto* none = new KitLabel(QStringLiteral("Please add data source"));
        none->setObjectName(QStringLiteral("billsEmpty"));
        none->setAlignment(Qt::AlignCenter);
        regular4.copyWith(KitColor::grey).applyTo(none);
        blockColumn->addWidget(none);
    }
    // With an empty list this loop adds nothing and the placeholder above stands alone.
    for (const auto& bill : bills) blockColumn->addWidget(new BillWidget(c, bill, form_));
    if (survey) {
        auto* add = new ElevatedVeltaroButton({.text = QStringLiteral("Add Energy Bill Data"),
                                               .textStyle = headingSemi5,
                                               .textColor = KitColor::white,
                                               .backgroundColor = form_.addBillColour,
                                               .onPressed = [c, form = form_] {
                                                   // The controller is checked again at the click,
                                                   // which can come long after the button was built.
                                                   // The form is copied into the closure for the same
                                                   // reason.
                                                   if (c) YearEnjoyDialogs::showAddBill(c, form);
                                               },
                                               .shape = 10,
                                               .width = 200,
                                               .height = qreal(form_.addBillHeight),
                                               .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                               .iconWidth = 20});
        add->setObjectName(QStringLiteral("addBill"));
        blockColumn->addWidget(add, 0, Qt::AlignLeft);
    }
    column_->addWidget(block);

    // The summary.
    column_->addWidget(new ItemSummary(QStringLiteral("SUMMARY"), QStringLiteral("TOTAL"), QStringLiteral("YEARLY"), true));
    column_->addWidget(gridparts::divider(1));
    // The summary rows are shown without bills too, so yearlyText() must cope with a count of 0.
    const qsizetype count = bills.size();
    const struct {
        const char* label;
        qint64 total;
    } rows[] = {{"LWBP", y.totalLwbp()},
                {"WBP", y.totalWbp()},
                {"Amount kWh", y.totalAmountKwh()},
                {"Amount IDR", y.totalAmountIdr()}};
    // The left figure is the plain sum, formatted with no decimals; the right one is worked out by
    // yearlyText() from the raw sum and the count, not from the formatted text. The cast to double
    // keeps whole numbers exact up to 2^53, about 9 * 10^15.
    for (const auto& r : rows)
        column_->addWidget(new ItemSummary(QString::fromLatin1(r.label),
                                           FormatNumber::convertToComa(static_cast<double>(r.total), 0),
                                           crmgrid::yearlyText(r.total, count)));
    column_->addWidget(gridparts::divider(1));
    // Takes up spare height, so a short page keeps its sections at the top and the back control,
    // added after it, at the bottom.
    column_->addStretch();

    column_->addWidget(gridparts::backToList(c, "yearlyBack"), 0, Qt::AlignRight);
}
