/*
 * Describes the PLN tariff groups to the shared settings pages: a four-column list and a scrolling
 * form, both driven by callbacks on SettingadminController. Text fields bind to the controller's
 * text holders, while the three dropdowns write straight into its observable strings. onAdd
 * empties all of these and onEdit fills them from the record with the chosen id, before the form
 * is shown. The shared form page then calls the add or edit callback, which takes no values and
 * works from the controller.
 */
#include "infrastructure/component/molekul/settingadmin/view/ratepln/rate_pln_pages.h"

#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace settingpages {

namespace {

using C = SettingadminController;

// The filter lets through the digits 0 to 9 and the splitter groups them, so this suits whole
// numbers without sign or decimals.
QList<TextInputFormatterPtr> tariffGrouping() {
    return {FilteringTextInputFormatter::allow(QStringLiteral("[0-9]")), DigitSplitterInputFormatter::shared()};
}

// The choices of `list`; a stored value not among them is offered too, so it shows and goes back
// unchanged unless another is picked.
DropdownVeltaro* tariffChoice(C* c, qb::Rx<QString> C::*bound, const QStringList& list, const QString& hint,
                              const QString& label, const QString& name) {
    // Works on a copy, so the added value does not end up in the controller's own list. With the
    // choices A and B and a stored C, the dropdown offers A, B, C; a stored A adds nothing.
    QStringList texts = list;
    const QString stored = c ? (c->*bound)() : QString();
    if (!stored.isEmpty() && !texts.contains(stored)) texts.append(stored);
    // The change callback may run after the controller is gone, so it holds a guarded pointer and
    // then does nothing.
    QPointer<C> guard(c);
    // An empty stored text is passed as an invalid QVariant, meaning no selection, because an
    // empty string is not among the entries.
    auto* choice = new DropdownVeltaro({.label = label,
                                        .items = stringDropdownItems(texts),
                                        .value = stored.isEmpty() ? QVariant() : QVariant(stored),
                                        .onChanged =
                                            [guard, bound](const QVariant& v) {
                                                if (guard) (guard.data()->*bound) = v.toString();
                                            },
                                        .hint = hint});
    choice->setObjectName(name);
    // Entries are numbered from 0, for example ratePlnMinUomEntry0. The number is the position in
    // the list, so it moves when the choices change.
    nameDropdownEntries(choice, name + QStringLiteral("Entry"));
    return choice;
}

// A null controller gives an unbound field. Set grouped for plain figures only: it filters out
// letters, which a rate group such as R-1/TR needs.
InputVeltaroText* tariffField(C* c, TextFieldHolder C::*holder, const char* label, const char* hint,
                              const char* name, bool grouped, QWidget* prefix = nullptr) {
    InputVeltaroText::Options o{.controller = c ? (c->*holder).current() : nullptr,
                                .label = QString::fromLatin1(label),
                                .hint = QString::fromLatin1(hint),
                                .width = 0,
                                .maxLines = 1,
                                .prefix = prefix};
    if (grouped) {
        o.keyboardType = KeyboardType::Number;
        o.inputFormatters = tariffGrouping();
    }
    auto* field = new InputVeltaroText(std::move(o));
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

// The name and desc accessors are left unset, so onAdd, onEdit and fields must be present; the
// shared pages use those accessors when one of them is missing.
TableDesc describeRatePln() {
    TableDesc d;
    d.key = QStringLiteral("ratePln");
    d.title = QStringLiteral("Tarif Groups PLN");
    d.addLabel = QStringLiteral("Add Tarif Groups");
    d.addWidth = 200;
    d.deleteHeading = QStringLiteral("Delete Tarif Groups");
    d.addTitle = QStringLiteral("Add Tarif Groups");
    d.editTitle = QStringLiteral("Edit Tarif Groups");
    d.trailName = QStringLiteral("Tarif Groups");
    d.trailAdd = QStringLiteral(" / Add Tarif Groups");
    d.trailEdit = QStringLiteral(" / Edit Tarif Groups");
    // Power Limit has twice the weight of the others because its cell holds two figures with their
    // units.
    d.columns = {{QStringLiteral("Rate"), 0.5},
                 {QStringLiteral("Power Limit"), 1},
                 {QStringLiteral("Electrical Charges"), 0.5},
                 {QStringLiteral("Conversion"), 0.5}};
    d.search = [](C& c) -> TextFieldHolder& { return c.searchRatePLN; };
    d.page = [](C& c) -> qb::Rx<int>& { return c.pageRatePLN; };
    d.selectedId = [](C& c) -> qb::Rx<QString>& { return c.idRatePLN; };
    d.meta = [](C& c) -> const qb::Rx<PageMeta>& { return c.metaRatePLN; };
    d.rowsChanged = [](C& c) { return c.listRatePLN.signal(); };
    d.cells = [](C& c) {
        QList<QStringList> out;
        // A limit that comes out empty shows as a dash, so a row with neither limits nor units
        // reads "- - -". The rate group is text and stays blank when missing.
        for (const auto& r : c.listRatePLN()) {
            // The range, each figure directly followed by its unit.
            const QString range = settingFigure(r.powerLimitMin) + r.powerLimitMinUom.value_or(QString()) +
                                  QStringLiteral(" - ") + settingFigure(r.powerLimitMax) +
                                  r.powerLimitMaxUom.value_or(QString());
            out.append({r.rateGroup.value_or(QString()), range, settingFigure(r.electricalCharges),
                        settingFigure(r.powerLimitConversion)});
        }
        return out;
    };
    d.rows = [](C& c) {
        QList<NameDescRow> out;
        // Must keep the order of the cells: edit and delete take the row number from the table and
        // look it up here. The rate group is what the delete dialog shows.
        for (const auto& r : c.listRatePLN())
            out.append({r.id.value_or(QString()), r.rateGroup.value_or(QString()), QString()});
        return out;
    };
    d.load = [](C& c) { return c.fetchListRatePLN(); };
    d.add = [](C& c) { return c.fetchAddRatePLN(); };
    d.edit = [](C& c) { return c.fetchEditRatePLN(); };
    d.remove = [](C& c, QString id) { return c.fetchDeleteRatePLN(std::move(id)); };
    // The holders and choices are shared with the edit form, so whatever an earlier edit left must
    // go, or it would turn up in the new group. A field added to the form needs its reset here as
    // well.
    d.onAdd = [](C& c) {
        for (TextFieldHolder* f : {&c.rateGroup, &c.powerLimit, &c.electricalCharges, &c.powerLimitMin,
                                   &c.powerLimitMax, &c.powerLimitConversion})
            f->renew();
        c.powerLimitMinUom = QString();
        c.powerLimitMaxUom = QString();
        c.phaseVoltage = QString();
    };
    d.onEdit = [](C& c, const NameDescRow& shown) {
        // The shown row has only the id and the rate group; the remaining values come from the
        // full record with that id. If the list no longer has it, the form is not opened.
        for (const auto& r : c.listRatePLN()) {
            if (r.id.value_or(QString()) != shown.id) continue;
            C::renewField(c.rateGroup, r.rateGroup.value_or(QString()));
            // The nominal limit is a label: shown as stored until typed into.
            C::renewField(c.powerLimit, r.powerLimit.value_or(QString()));
            c.fillNumber(c.electricalCharges, crmnumber::grouped(r.electricalCharges),
                         r.electricalCharges.value_or(QString()));
            c.fillNumber(c.powerLimitMin, crmnumber::grouped(r.powerLimitMin), r.powerLimitMin.value_or(QString()));
            c.fillNumber(c.powerLimitMax, crmnumber::grouped(r.powerLimitMax), r.powerLimitMax.value_or(QString()));
            c.fillNumber(c.powerLimitConversion, crmnumber::grouped(r.powerLimitConversion),
                         r.powerLimitConversion.value_or(QString()));
            // tariffChoice reads the bound value once, while the form is being built, so the units
            // and the phase are set before subIndex switches to the form.
            c.powerLimitMinUom = r.powerLimitMinUom.value_or(QString());
            c.powerLimitMaxUom = r.powerLimitMaxUom.value_or(QString());
            c.phaseVoltage = r.phaseVoltage.value_or(QString());
            c.idRatePLN = shown.id;
            c.subIndex = 1;
            c.isEdit = true;
            return;
        }
    };
    // Lets the card fill the page, which gives the scroll area below a height to scroll in.
    d.fillHeight = true;
    d.fields = [](QVBoxLayout* fields, C* c, QWidget*) {
        // Two equal columns. Rate group, conversion and phase span both; each limit shares its row
        // with its unit. Without a controller the dropdowns get empty lists and the fields stay
        // unbound.
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(24);
        grid->setVerticalSpacing(12);
        const QString empty = QStringLiteral(" ");
        grid->addWidget(tariffField(c, &C::rateGroup, "Rate Groups", "e.g R-1/TR", "ratePlnRateGroupField", false), 0, 0,
                        1, 2);
        grid->addWidget(tariffField(c, &C::powerLimit, "Power Limit", "e.g 900 VA", "ratePlnPowerLimitField", true), 1, 0);
        auto* idr = new KitLabel(QStringLiteral("IDR"));
        regular4.copyWith(KitColor::darkText).applyTo(idr);
        grid->addWidget(tariffField(c, &C::electricalCharges, "Electrical Charges", "0", "ratePlnChargesField", true, idr),
                        1, 1);
        grid->addWidget(tariffField(c, &C::powerLimitMin, "Power Limit Min", "e.g 1.300", "ratePlnMinField", true), 2, 0);
        // Both unit choices offer the same list but are bound separately, so the two limits can
        // carry different units. Bottom alignment sets the dropdown level with the lower edge of
        // the field beside it.
        grid->addWidget(tariffChoice(c, &C::powerLimitMinUom, c ? c->listPowerUnit : QStringList(),
                                     QStringLiteral("Choose Power Limit Min Uom"), empty, QStringLiteral("ratePlnMinUom")),
                        2, 1, Qt::AlignBottom);
        grid->addWidget(tariffField(c, &C::powerLimitMax, "Power Limit Max", "e.g 2.200", "ratePlnMaxField", true), 3, 0);
        grid->addWidget(tariffChoice(c, &C::powerLimitMaxUom, c ? c->listPowerUnit : QStringList(),
                                     QStringLiteral("Choose Power Limit Max Uom"), empty, QStringLiteral("ratePlnMaxUom")),
                        3, 1, Qt::AlignBottom);
        grid->addWidget(tariffField(c, &C::powerLimitConversion, "Power Conversion", "e.g 1.000",
                                    "ratePlnConversionField", true),
                        4, 0, 1, 2);
        grid->addWidget(tariffChoice(c, &C::phaseVoltage, c ? c->listPhaseVoltage : QStringList(),
                                     QStringLiteral("Choose Voltage and Phase"), QStringLiteral("Voltage and Phase"),
                                     QStringLiteral("ratePlnPhaseVoltage")),
                        5, 0, 1, 2);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        // Row 6 is empty and takes the spare height, which keeps rows 0 to 5 together at the top.
        // A further row of fields has to push this index down.
        grid->setRowStretch(6, 1);
        // Hands the grid over: it becomes the layout of the scrolled widget, which then owns it,
        // and its margins are overwritten.
        addScrollingFields(fields, grid, QStringLiteral("ratePlnFormScroll"));
    };
    return d;
}

}  // namespace

const TableDesc& ratePlnTable() {
    // One descriptor for the whole run, built on first use, so its address stays valid for the
    // pages and their callbacks.
    static const TableDesc desc = describeRatePln();
    return desc;
}

}  // namespace settingpages
