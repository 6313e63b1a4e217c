/*
 * Shows the specification form of the selected connection and keeps it in step with the host's
 * technical state. Each field sits in a slot of its own, and a change in the state rebuilds just
 * the slot that shows it, so the other fields are left alone. Choices in the dropdowns go straight
 * into the state or through the host's grid work, and the capacity field edits a text controller
 * that the state holds. "Save" therefore hands over no values and just starts the update. The
 * slots must exist before the first rebuild, which is why the constructor lays out the page, draws
 * each part and subscribes last.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/technical_spesification_grid_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "presentation/crm/controllers/grid_connection_host.h"
#include "presentation/crm/controllers/grid_work.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using gridparts::clearLayout;

// A slot is an empty nested layout that holds a field's place in the page, so the field can be
// removed and made again without moving its neighbours.
QVBoxLayout* slotIn(QBoxLayout* parent, int stretch = 0) {
    auto* slot = new QVBoxLayout;
    slot->setContentsMargins(0, 0, 0, 0);
    parent->addLayout(slot, stretch);
    return slot;
}


}  // namespace

// The form is copied into a member because the capacity field is built again later and needs it
// each time.
TechnicalSpesificationGridView::TechnicalSpesificationGridView(GridConnectionHost* controller, GridForm form, QWidget* parent)
    : QWidget(parent), controller_(controller), form_(form) {
    setObjectName(QStringLiteral("TechnicalSpesificationGridView"));
    QVBoxLayout* v = gridparts::scrollColumn(this, QMargins(4, 12, 4, 12));
    // Without a host only the empty scroll column exists and the slot pointers stay null. No
    // listener is registered either, so nothing calls the rebuild methods, which clear their slot
    // before they test the host.
    if (!controller) return;
    CrmTechnicalState& t = controller->gridTechnical();

    auto* name = new KitLabel(t.connectionNameDetail());
    name->setObjectName(QStringLiteral("specificationConnectionName"));
    headingB2.copyWith(KitColor::darkText).applyTo(name);
    // Registered on the label, not on the page, since the label is what the callback touches.
    t.connectionNameDetail.listen(name, [name, &t] { name->setText(t.connectionNameDetail()); });
    v->addWidget(name);
    auto* heading = new KitLabel(QStringLiteral("Technical Specification"));
    headingSemi3.copyWith(KitColor::darkText).applyTo(heading);
    v->addWidget(heading);

    rateSlot_ = slotIn(v);
    // The capacity and its unit: two equal halves, the unlabelled unit level with the field.
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    // Both slots have stretch 1, which is what gives the equal halves.
    capacitySlot_ = slotIn(row, 1);
    unitSlot_ = slotIn(row, 1);
    unitSlot_->setAlignment(Qt::AlignBottom);
    v->addLayout(row);
    voltageSlot_ = slotIn(v);
    v->addStretch();
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(16);
    v->addLayout(buttons_);

    // The first draw is made by hand, from whatever the state holds now; the listeners below
    // handle later changes.
    rebuildRates();
    rebuildCapacity();
    rebuildUnits();
    rebuildVoltage();
    rebuildButtons();
    // The list and the chosen id both lead to a rebuild, because the dropdown needs the two
    // together: whichever arrives last completes the display.
    t.rateList.listen(this, [this] { rebuildRates(); });
    t.rateId.listen(this, [this] { rebuildRates(); });
    // The field is bound to the controller that was current when it was built. When the state
    // swaps in another one, the field has to be made again or it would go on editing the old one.
    // Plain typing does not pass through here.
    connect(&t.powerCapacity, &TextFieldHolder::replaced, this, [this] { rebuildCapacity(); });
    t.unitList.listen(this, [this] { rebuildUnits(); });
    t.powerUnit.listen(this, [this] { rebuildUnits(); });
    t.voltagePhase.listen(this, [this] { rebuildVoltage(); });
    t.isSavingSpecification.listen(this, [this] { rebuildButtons(); });
}

void TechnicalSpesificationGridView::rebuildRates() {
    clearLayout(rateSlot_);
    GridHostRef c = controller_;
    if (!c) return;
    QList<DropdownItem> items;
    // The text joins the group and its limit: group "A1" with limit "900" reads "A1 (900)", and
    // without a limit "A1 ()". The id is the value that a choice reports.
    for (const auto& r : c->gridTechnical().rateList())
        items << DropdownItem{r.id.value_or(QString()), r.rateGroup.value_or(QString()) + QStringLiteral(" (") +
                                                            r.powerLimit.value_or(QString()) + u')'};
    // An empty id means nothing is chosen yet; it is passed on as an invalid QVariant instead of
    // an empty string, so it is not taken for a choice.
    const QString id = c->gridTechnical().rateId();
    auto* d = new DropdownVeltaro({.label = QStringLiteral("PLN Tariff Group"),
                                   .items = items,
                                   .value = id.isEmpty() ? QVariant() : QVariant(id),
                                   .onChanged = [c](const QVariant& v) {
                                       // A tariff goes through the grid work, unlike the unit and
                                       // the voltage, which are written into the state directly.
                                       if (c) c->gridWork().chooseRate(v.toString());
                                   },
                                   .hint = QStringLiteral("Choose PLN Tariff Group")});
    d->setObjectName(QStringLiteral("tariffGroupDropdown"));
    rateSlot_->addWidget(d);
}

void TechnicalSpesificationGridView::rebuildCapacity() {
    clearLayout(capacitySlot_);
    GridConnectionHost* c = controller_;
    if (!c) return;
    // The formatters run in list order: first all but the digits are dropped, then the digits are
    // grouped, so "12a500" becomes "12500" and then "12.500". A free-text form gets no formatters
    // and a text keyboard.
    auto* field = new InputVeltaroText({.controller = c->gridTechnical().powerCapacity.current(),
                                        .label = QStringLiteral("Power Capacity"),
                                        .hint = QStringLiteral("Amount"),
                                        .width = 0,
                                        .keyboardType = form_.freeText ? KeyboardType::Text : KeyboardType::Number,
                                        .maxLines = 1,
                                        .inputFormatters = form_.freeText
                                                               ? QList<TextInputFormatterPtr>{}
                                                               : QList<TextInputFormatterPtr>{FilteringTextInputFormatter::digitsOnly(),
                                                                                              DigitSplitterInputFormatter::shared()},
                                        .optional = true});
    field->setObjectName(QStringLiteral("powerCapacityField"));
    capacitySlot_->addWidget(field);
}

void TechnicalSpesificationGridView::rebuildUnits() {
    clearLayout(unitSlot_);
    GridHostRef c = controller_;
    if (!c) return;
    const QString unit = c->gridTechnical().powerUnit();
    auto* d = new DropdownVeltaro({.items = stringDropdownItems(c->gridTechnical().unitList()),
                                   .value = unit.isEmpty() ? QVariant() : QVariant(unit),
                                   .onChanged = [c](const QVariant& v) {
                                       if (!c) return;
                                       // The ticket is taken when the user chooses, not when the
                                       // dropdown is built, so the write carries the one valid at
                                       // that moment. The new value comes back through the
                                       // powerUnit listener, which rebuilds this slot.
                                       CrmTechnicalState& t = c->gridTechnical();
                                       t.powerUnit.set(t.ticket(), v.toString());
                                   },
                                   .hint = QStringLiteral("Unit")});
    d->setObjectName(QStringLiteral("powerUnitDropdown"));
    unitSlot_->addWidget(d);
}

void TechnicalSpesificationGridView::rebuildVoltage() {
    clearLayout(voltageSlot_);
    GridHostRef c = controller_;
    if (!c) return;
    const QString phase = c->gridTechnical().voltagePhase();
    // The choices are a plain member of the state, not an observed value, so this slot is rebuilt
    // for a new phase but not for a new list.
    auto* d = new DropdownVeltaro({.label = QStringLiteral("Voltage and Phase"),
                                   .items = stringDropdownItems(c->gridTechnical().voltagePhaseList),
                                   .value = phase.isEmpty() ? QVariant() : QVariant(phase),
                                   .onChanged = [c](const QVariant& v) {
                                       if (!c) return;
                                       // As with the unit, the ticket is taken at the moment of
                                       // the choice.
                                       CrmTechnicalState& t = c->gridTechnical();
                                       t.voltagePhase.set(t.ticket(), v.toString());
                                   },
                                   .hint = QStringLiteral("Choose Voltage and Phase")});
    d->setObjectName(QStringLiteral("voltagePhaseDropdown"));
    voltageSlot_->addWidget(d);
}

void TechnicalSpesificationGridView::rebuildButtons() {
    clearLayout(buttons_);
    GridHostRef c = controller_;
    if (!c) return;
    // Clearing the row removed the stretch too, so it is added again each time; it pushes the
    // buttons to the right.
    buttons_->addStretch();
    buttons_->addWidget(gridparts::backToList(c, "specificationBack"));
    // While a save runs, the loading sign stands in for "Save", so a second save cannot be started
    // from this row. "Back" stays in place. The isSavingSpecification listener brings the button
    // back when the flag falls.
    if (c->gridTechnical().isSavingSpecification()) {
        auto* busy = new LoadingVeltaro;
        busy->setObjectName(QStringLiteral("specificationSaving"));
        buttons_->addWidget(busy);
        return;
    }
    auto* save = new ElevatedVeltaroButton({.text = QStringLiteral("Save"),
                                            .textStyle = headingSemi5,
                                            .textColor = KitColor::white,
                                            .backgroundColor = KitColor::brandRed,
                                            .onPressed = [c] {
                                                if (c) c->gridWork().fetchConnectionTechnicalSpesificationUpdate();
                                            },
                                            .shape = 10,
                                            .width = 120,
                                            .height = 40});
    save->setObjectName(QStringLiteral("specificationSave"));
    buttons_->addWidget(save);
}
