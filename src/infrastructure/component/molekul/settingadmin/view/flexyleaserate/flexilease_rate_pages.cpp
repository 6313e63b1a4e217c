/*
 * Describes the flexilease rates to the shared settings pages as one TableDesc: texts, column
 * weights and callbacks that reach into SettingadminController. The list page takes its cells and
 * rows from it, the form page has it build three number fields, and saving and deleting go through
 * its fetch callbacks. The callbacks get the controller on each call and keep nothing themselves,
 * so the state lives in the controller's list, ids and text holders. onEdit fills those holders
 * before it switches to the form.
 */
#include "infrastructure/component/molekul/settingadmin/view/flexyleaserate/flexilease_rate_pages.h"

#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

#include <QVBoxLayout>

namespace settingpages {

namespace {

using C = SettingadminController;

// An absent year becomes empty text, not 0, in the form and in the delete line; the list column
// puts a dash there instead.
QString leaseYear(const std::optional<qint64>& year) {
    return year ? QString::number(*year) : QString();
}

// The name and desc accessors stay unset here, so onAdd, onEdit and fields have to be given: the
// shared pages fall back on those two accessors when one of the three is missing.
TableDesc describeFlexilease() {
    TableDesc d;
    d.key = QStringLiteral("flexileaseRate");
    d.title = QStringLiteral("Flexilease Rate");
    d.addLabel = QStringLiteral("Add Flexilease Rate");
    d.addWidth = 220;
    d.deleteHeading = QStringLiteral("Delete Flexilease Rate");
    d.addTitle = QStringLiteral("Add Flexilease Rate");
    d.editTitle = QStringLiteral("Edit Flexilease Rate");
    d.trailName = QStringLiteral("Flexilease Rate");
    d.trailAdd = QStringLiteral(" / Add Flexilease Rate");
    d.trailEdit = QStringLiteral(" / Edit Flexilease Rate");
    d.columns = {{QStringLiteral("Year"), 0.5},
                 {QStringLiteral("Yield"), 0.5},
                 {QStringLiteral("Price"), 0.5},
                 {QStringLiteral("Total"), 0.5}};
    d.search = [](C& c) -> TextFieldHolder& { return c.searchFlexileaseRate; };
    d.page = [](C& c) -> qb::Rx<int>& { return c.pageFlexileaseRate; };
    d.selectedId = [](C& c) -> qb::Rx<QString>& { return c.idFlexileaseRate; };
    d.meta = [](C& c) -> const qb::Rx<PageMeta>& { return c.metaFlexileaseRate; };
    d.rowsChanged = [](C& c) { return c.listFlexileaseRate.signal(); };
    d.cells = [](C& c) {
        QList<QStringList> out;
        // Cells follow the column order Year, Yield, Price, Total. Year 3 reads "Year 3" and a
        // missing year a dash; yield and price are grouped, while the total is shown as the
        // controller holds it. The list page adds the blank action cell itself.
        for (const auto& r : c.listFlexileaseRate())
            out.append({r.year ? QStringLiteral("Year ") + leaseYear(r.year) : QStringLiteral("-"),
                        settingFigure(r.yield), settingFigure(r.price), r.total.value_or(QStringLiteral("-"))});
        return out;
    };
    // The delete line is the year alone.
    d.rows = [](C& c) {
        QList<NameDescRow> out;
        // Same list and same order as the cells, because the row menus pass a row number that is
        // looked up in this result.
        for (const auto& r : c.listFlexileaseRate()) out.append({r.id.value_or(QString()), leaseYear(r.year), QString()});
        return out;
    };
    d.load = [](C& c) { return c.fetchListFlexileaseRate(); };
    d.add = [](C& c) { return c.fetchAddFlexileaseRate(); };
    d.edit = [](C& c) { return c.fetchEditFlexileaseRate(); };
    d.remove = [](C& c, QString id) { return c.fetchDeleteFlexileaseRate(std::move(id)); };
    // Yield and price keep what was last typed or loaded.
    d.onAdd = [](C& c) { C::renewField(c.flexileaseYear, QString::number(c.nextYearFlexileaseRate())); };
    // The shown row carries just the id and the year, so the record is searched again by id to
    // reach yield and price. Without a match nothing is filled and subIndex stays where it is.
    d.onEdit = [](C& c, const NameDescRow& shown) {
        for (const auto& r : c.listFlexileaseRate()) {
            if (r.id.value_or(QString()) != shown.id) continue;
            const QString year = leaseYear(r.year);
            c.fillNumber(c.flexileaseYear, crmnumber::grouped(year), year);
            c.fillNumber(c.flexileaseYield, crmnumber::grouped(r.yield), r.yield.value_or(QString()));
            c.fillNumber(c.flexileasePrice, crmnumber::grouped(r.price), r.price.value_or(QString()));
            c.idFlexileaseRate = shown.id;
            c.subIndex = 1;
            c.isEdit = true;
            return;
        }
    };
    d.fields = [](QVBoxLayout* fields, C* c, QWidget*) {
        struct LeaseField {
            TextFieldHolder C::*holder;
            const char* label;
            const char* hint;
            const char* name;
            bool readOnly;
        };
        static constexpr LeaseField kLeaseFields[] = {
            {&C::flexileaseYear, "Year", "e.g 1", "flexileaseRateYearField", true},
            {&C::flexileaseYield, "Yield", "e.g 1.000", "flexileaseRateYieldField", false},
            {&C::flexileasePrice, "Price", "e.g 1.000", "flexileaseRatePriceField", false},
        };
        for (const LeaseField& f : kLeaseFields) {
            // Without a controller the field is still built, only not bound to a text.
            InputVeltaroText::Options o{.controller = c ? (c->*f.holder).current() : nullptr,
                                        .label = QString::fromLatin1(f.label),
                                        .hint = QString::fromLatin1(f.hint),
                                        .width = 0,
                                        .readOnly = f.readOnly,
                                        .keyboardType = KeyboardType::Number,
                                        .maxLines = 1};
            // The year is read-only and needs no input rules. The other two filter on the digits 0
            // to 9, so grouping marks come from the splitter and not from the user.
            if (!f.readOnly)
                o.inputFormatters = {FilteringTextInputFormatter::allow(QStringLiteral("[0-9]")),
                                     DigitSplitterInputFormatter::shared()};
            auto* field = new InputVeltaroText(std::move(o));
            field->setObjectName(QString::fromLatin1(f.name));
            fields->addWidget(field);
        }
    };
    return d;
}

}  // namespace

const TableDesc& flexileaseRateTable() {
    // Built on the first call and kept until the program ends, so page callbacks can hold its
    // address.
    static const TableDesc desc = describeFlexilease();
    return desc;
}

}  // namespace settingpages
