/*
 * Lays out one bill as a block of fixed height, with its month and optional buttons above a row of
 * four figures. The bill and the right to edit are read once, during construction, so a later
 * change to either does not show in a standing widget. The buttons change nothing themselves: they
 * pass the bill's id to the delete and edit dialogs.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/bill_widget.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/year_enjoy_dialogs.h"
#include "presentation/crm/controllers/grid_connection_host.h"
#include "presentation/crm/controllers/grid_work.h"
#include "presentation/crm/controllers/crm_grid_rules.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The button is returned without a parent; it gets one when its layout joins the widget's.
QToolButton* icon(const QString& asset, QRgb tint, const char* name) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(QIcon(Assets::svg(asset, 18, KitColor::argb(tint), 2.0)));
    b->setIconSize(QSize(18, 18));
    return b;
}

}  // namespace

// The bill is moved into the member first, so the body must read `bill_` and not the parameter.
BillWidget::BillWidget(GridConnectionHost* controller, crm::bill_list::Datum bill, GridForm form, QWidget* parent)
    : QWidget(parent), controller_(controller), bill_(std::move(bill)) {
    setObjectName(QStringLiteral("billWidget"));
    const QString id = bill_.id.value_or(QString());
    setProperty("billId", id);
    setFixedHeight(110);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 4, 0, 4);
    v->setSpacing(2);
    auto* top = new QHBoxLayout;
    auto* dateColumn = new QVBoxLayout;
    dateColumn->setSpacing(0);
    auto* caption = new KitLabel(QStringLiteral("Bill Date"));
    regular7.copyWith(KitColor::darkText).applyTo(caption);
    dateColumn->addWidget(caption);
    // Worked out once, so the delete dialog is given the same month text as the label shows.
    const QString month = crmgrid::monthYear(bill_.billDate.value_or(QString()));
    auto* date = new KitLabel(month);
    date->setObjectName(QStringLiteral("billDate"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(date);
    dateColumn->addWidget(date);
    top->addLayout(dateColumn, 1);
    // Copied into both click handlers, which test it again because the host may be gone by the
    // time of a click.
    GridHostRef c = controller;
    if (c && c->editsGridData()) {
        auto* remove = icon(QStringLiteral("assets/icons/ic_delete.svg"), KitColor::brandRed, "billDelete");
        connect(remove, &QToolButton::clicked, this, [c, id, month] {
            if (c) YearEnjoyDialogs::showDeleteBill(c, id, month);
        });
        auto* edit = icon(QStringLiteral("assets/icons/ic_pencil.svg"), KitColor::darkText, "billEdit");
        // The form is captured by value, so the click does not depend on the constructor's
        // argument.
        connect(edit, &QToolButton::clicked, this, [c, id, form] {
            if (c) YearEnjoyDialogs::editBill(c, id, form);
        });
        top->addWidget(remove);
        top->addWidget(edit);
    }
    v->addLayout(top);
    v->addWidget(gridparts::divider(1));
    auto* figures = new QHBoxLayout;
    // One entry per figure, in order from left to right; a further figure needs only another
    // entry. The values stay optional, so billFigureText can tell a missing figure from an empty
    // one.
    const struct {
        const char* label;
        const char* name;
        std::optional<QString> value;
    } rows[] = {{"LWBP", "billLwbp", bill_.lwbp},
                {"WBP", "billWbp", bill_.wbp},
                {"Amount kWh", "billAmountKwh", bill_.amountKwh},
                {"Amount IDR", "billAmountIdr", bill_.amountIdr}};
    for (const auto& r : rows) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(0);
        auto* l = new KitLabel(QString::fromLatin1(r.label));
        regular7.copyWith(KitColor::darkText).applyTo(l);
        auto* value = new KitLabel(crmgrid::billFigureText(r.value));
        value->setObjectName(QString::fromLatin1(r.name));
        headingSemi5.copyWith(KitColor::darkText).applyTo(value);
        cell->addWidget(l);
        cell->addWidget(value);
        // The equal stretch shares the width evenly among the figures, as far as their minimum
        // sizes allow.
        figures->addLayout(cell, 1);
    }
    v->addLayout(figures);
    v->addWidget(gridparts::divider(1));
}
