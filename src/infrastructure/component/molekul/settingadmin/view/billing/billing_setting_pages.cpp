/*
 * Describes two related tables for the shared settings pages, billing categories and billing
 * items, by filling a TableDesc for each on top of a common set of values. The callbacks read and
 * write the SettingadminController passed to them. The two meet in the item form, whose category
 * dropdown is made from the loaded category list and is rebuilt when that list or its loading flag
 * changes. The chosen category lives in the controller's idBilingCategory, not in the dropdown,
 * and so survives a rebuild.
 */
#include "infrastructure/component/molekul/settingadmin/view/billing/billing_setting_pages.h"

#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

#include <QPointer>
#include <QVBoxLayout>

namespace settingpages {

namespace {

using C = SettingadminController;

// Gives the raw text for ids and form fields, where a "-" would be taken for a real value.
QString billingText(const std::optional<QString>& v) { return v.value_or(QString()); }
// Meant for table cells: a missing and an empty text both show as "-".
QString billingOrDash(const std::optional<QString>& v) {
    return v && !v->isEmpty() ? *v : QStringLiteral("-");
}

// One-line cells in the semibold dark text.
QRgb billingCellTone(const QString&) { return KitColor::darkText; }

// What the two billing lists share: their loading states, rows 55 high, the page row only with
// rows and its smaller boxes, the one delete heading, a fixed Action column.
void billingCommon(TableDesc& d) {
    d.trailAdd = QStringLiteral(" / Add Value");
    d.trailEdit = QStringLiteral(" / Edit Value");
    d.addTitle = QStringLiteral("Add Value");
    d.editTitle = QStringLiteral("Edit Value");
    d.deleteHeading = QStringLiteral("Delete Main Category Item");
    d.rowHeight = 55;
    d.addWidth = 0;
    d.pagesOnlyWithRows = true;
    d.pageBox = PageBar::BoxSize{.side = 32, .spacing = 2, .icon = 18};
    d.pageLabelSize = 16;
    d.pagePreviousIcon = 20;
    d.wrapFields = true;
    d.actionFlex = 1;
    d.actionWidth = 120;
}

// Sets no onEdit and no fields callback, unlike the item table; what it offers for editing is the
// name, desc and selectedId accessors and the edit call.
TableDesc describeBillingCategory() {
    TableDesc d;
    // Runs before the assignments below, so a value set there wins over the shared one.
    billingCommon(d);
    d.key = QStringLiteral("billingCategory");
    d.title = QStringLiteral("Billing Categories");
    d.addLabel = QStringLiteral("Add Billing Category");
    d.trailName = QStringLiteral("Billing Category");
    d.nameLabel = QStringLiteral("Billing Category Name");
    d.nameHint = QStringLiteral("e.g. Rent");
    d.descHint = QStringLiteral("Description");
    d.columns = {{QStringLiteral("Billing Name Category"), 1.5, CheckCell::Status, 0, billingCellTone},
                 {QStringLiteral("Description"), 0.5, CheckCell::Status, 0, billingCellTone}};
    // This accessor and those below return references to the controller's own members, so a caller
    // that writes through them changes the live state and not a copy.
    d.search = [](C& c) -> TextFieldHolder& { return c.searchBilingCategory; };
    d.name = [](C& c) -> TextFieldHolder& { return c.bilingCategoryName; };
    d.desc = [](C& c) -> TextFieldHolder& { return c.bilingCategoryDesc; };
    d.page = [](C& c) -> qb::Rx<int>& { return c.pageBilingCategory; };
    d.selectedId = [](C& c) -> qb::Rx<QString>& { return c.idBilingCategory; };
    d.meta = [](C& c) -> const qb::Rx<PageMeta>& { return c.metaBilingCategory; };
    d.listLoading = [](C& c) -> qb::Rx<bool>& { return c.isLoadingBilingCategory; };
    d.rowsChanged = [](C& c) { return c.listBilingCategory.signal(); };
    // Rows keep the stored texts, so a missing description is empty here and turns into "-" in
    // cells alone. Both walk the same list, which keeps their indexes in step.
    d.rows = [](C& c) {
        QList<NameDescRow> out;
        for (const auto& r : c.listBilingCategory()) out.append({billingText(r.id), billingText(r.name), billingText(r.desc)});
        return out;
    };
    d.cells = [](C& c) {
        QList<QStringList> out;
        for (const auto& r : c.listBilingCategory()) out.append({billingText(r.name), billingOrDash(r.desc)});
        return out;
    };
    d.load = [](C& c) { return c.fetchBilingCategoryList(); };
    d.add = [](C& c) { return c.fetchAddBilingCategory(); };
    d.edit = [](C& c) { return c.fetchUpdateBilingCategory(); };
    d.remove = [](C& c, QString id) { return c.goToDeleteBillingCategory(std::move(id)); };
    // The name and description empty; the edited category's id stays (an add does not send it).
    d.onAdd = [](C& c) { c.clearBillingCategory(); };
    return d;
}

// The category choice of the item form: the loaded categories by name, standing for their ids.
// A held id that is not among them shows the edited item's category name and stays as it is.
DropdownVeltaro* billingCategoryChoice(C* c) {
    // A null controller gives a choice with no items that is not loading.
    const bool loading = c && c->isLoadingBilingCategory();
    QList<DropdownItem> items;
    const QString held = c ? c->idBilingCategory() : QString();
    // Starts out true when no category is held, so no extra entry is made up for an empty id.
    bool heldListed = held.isEmpty();
    if (c) {
        for (const auto& r : c->listBilingCategory()) {
            const QString id = billingText(r.id);
            items.append({id, billingText(r.name)});
            // The loop does not stop at the match, since the remaining categories still have to be
            // added as items.
            heldListed = heldListed || id == held;
        }
        if (!heldListed) {
            // The id itself is the label of last resort. With "7" held and only "1" and "2"
            // loaded, the edited item is looked up by idBilingItem; if it carries the category
            // name "Rent", the added entry reads "Rent", otherwise it reads "7". Its value is "7"
            // either way.
            QString name = held;
            for (const auto& item : c->listBilingItem())
                if (billingText(item.id) == c->idBilingItem() && item.category && item.category->name)
                    name = *item.category->name;
            items.append({held, name});
        }
    }
    // The dropdown can outlive the controller; the guarded pointer is null by then and the choice
    // is dropped.
    QPointer<C> guard(c);
    auto* choice = new DropdownVeltaro({.label = QStringLiteral("Billing Category Name"),
                                        .items = std::move(items),
                                        .value = held.isEmpty() ? QVariant() : QVariant(held),
                                        .onChanged =
                                            [guard](const QVariant& v) {
                                                if (guard) guard->idBilingCategory = v.toString();
                                            },
                                        .hint = QStringLiteral("Choose Billing Category Name"),
                                        .height = 48,
                                        .loading = loading});
    choice->setObjectName(QStringLiteral("billingItemCategory"));
    nameDropdownEntries(choice, QStringLiteral("billingItemCategoryEntry"));
    return choice;
}

TableDesc describeBillingItem() {
    TableDesc d;
    billingCommon(d);
    d.key = QStringLiteral("billingItem");
    d.title = QStringLiteral("Billing Items");
    d.addLabel = QStringLiteral("Add Billing Item");
    d.trailName = QStringLiteral("Billing Item");
    d.nameLabel = QStringLiteral("Billing Item Name");
    d.nameHint = QStringLiteral("e.g. On Grid PV Solar System 10 kWp");
    d.descHint = QStringLiteral("Description");
    d.columns = {{QStringLiteral("Billing Item Name"), 1.5, CheckCell::Status, 0, billingCellTone},
                 {QStringLiteral("Billing Category Name"), 1, CheckCell::Status, 0, billingCellTone},
                 {QStringLiteral("Description"), 1, CheckCell::Status, 0, billingCellTone}};
    d.search = [](C& c) -> TextFieldHolder& { return c.searchBilingItem; };
    d.name = [](C& c) -> TextFieldHolder& { return c.bilingItemName; };
    d.desc = [](C& c) -> TextFieldHolder& { return c.bilingItemDesc; };
    d.page = [](C& c) -> qb::Rx<int>& { return c.pageBilingItem; };
    d.selectedId = [](C& c) -> qb::Rx<QString>& { return c.idBilingItem; };
    d.meta = [](C& c) -> const qb::Rx<PageMeta>& { return c.metaBilingItem; };
    d.listLoading = [](C& c) -> qb::Rx<bool>& { return c.isLoadingBilingItem; };
    d.rowsChanged = [](C& c) { return c.listBilingItem.signal(); };
    d.rows = [](C& c) {
        QList<NameDescRow> out;
        for (const auto& r : c.listBilingItem()) out.append({billingText(r.id), billingText(r.name), billingText(r.desc)});
        return out;
    };
    // The category of an item is optional and so is its name; if either is missing the cell shows
    // "-".
    d.cells = [](C& c) {
        QList<QStringList> out;
        for (const auto& r : c.listBilingItem())
            out.append({billingText(r.name), billingOrDash(r.category ? r.category->name : std::nullopt),
                        billingOrDash(r.desc)});
        return out;
    };
    d.load = [](C& c) { return c.fetchBilingItemList(); };
    d.add = [](C& c) { return c.fetchAddBilingItem(); };
    d.edit = [](C& c) { return c.fetchUpdateBilingItem(); };
    d.remove = [](C& c, QString id) { return c.goToDeleteBillingItem(std::move(id)); };
    d.onAdd = [](C& c) { c.clearBillingItem(); };
    // Finds the record by id, because the shown row has no category id; an id that is not in the
    // list changes nothing. Both ids are set before subIndex, as billingCategoryChoice reads
    // idBilingCategory for its selection and idBilingItem for the fallback name. An item without a
    // category id leaves the selection empty.
    d.onEdit = [](C& c, const NameDescRow& shown) {
        for (const auto& r : c.listBilingItem()) {
            if (billingText(r.id) != shown.id) continue;
            c.idBilingItem = shown.id;
            c.idBilingCategory = billingText(r.billingItemCategoryId);
            C::renewField(c.bilingItemName, billingText(r.name));
            C::renewField(c.bilingItemDesc, billingText(r.desc));
            c.isEdit = true;
            c.subIndex = 1;
            return;
        }
    };
    d.fields = [](QVBoxLayout* fields, C* c, QWidget* page) {
        // The choice is rebuilt while the categories load and when they arrive.
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("billingItemCategoryHolder"));
        auto* slot = new QVBoxLayout(holder);
        slot->setContentsMargins(0, 0, 0, 0);
        slot->addWidget(billingCategoryChoice(c));
        fields->addWidget(holder);
        if (c) {
            QPointer<QWidget> guard(holder);
            // The listeners are tied to the page and not to the holder, so the holder may be gone
            // when they run; the guard then ends the call.
            auto rebuild = [guard, c] {
                if (!guard) return;
                // takeAt hands the layout item to the caller, hence the delete. The widget is not
                // destroyed with its item and needs its own deletion, which waits for the event
                // loop in case the dropdown is still handling an event.
                while (QLayoutItem* item = guard->layout()->takeAt(0)) {
                    if (item->widget()) item->widget()->deleteLater();
                    delete item;
                }
                guard->layout()->addWidget(billingCategoryChoice(c));
            };
            // Flag and list can change in either order: a rebuild reads the current state of both,
            // so the last one to run leaves the right picture.
            c->isLoadingBilingCategory.listen(page, rebuild);
            QObject::connect(c->listBilingCategory.signal(), &qb::RxSignal::changed, page, rebuild);
        }
        // Asking for the table here works because this callback runs after describeBillingItem has
        // returned. Calling billingItemTable directly from the describing function would re-enter
        // the initialization of its own static.
        SettingFormPage::addNameDescFields(fields, c, billingItemTable());
    };
    return d;
}

}  // namespace

const TableDesc& billingCategoryTable() {
    // Initialized once, on the first call; later calls return the same object.
    static const TableDesc desc = describeBillingCategory();
    return desc;
}

const TableDesc& billingItemTable() {
    // The fields callback fetches this same object again when a form is built, so the
    // initialization must be complete before a page uses the table.
    static const TableDesc desc = describeBillingItem();
    return desc;
}

}  // namespace settingpages
