/*
 * Fills one TableDesc that tells the shared settings list and form pages how to show, load, add,
 * edit and delete bank accounts. Its callbacks hold no state: they work on the
 * SettingadminController handed to them, whose listBankAccount feeds both the table cells and the
 * row texts. Editing copies the loaded record into the controller's bank fields and then sets
 * subIndex and isEdit. The form inputs are bound to the field holders that are current when they
 * are built, so the fields have to be filled before that.
 */
#include "infrastructure/component/molekul/settingadmin/view/bankaccount/bank_account_pages.h"

#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

#include <QVBoxLayout>

namespace settingpages {

namespace {

using C = SettingadminController;

TableDesc describeBankAccount() {
    TableDesc d;
    d.key = QStringLiteral("bankAccount");
    d.title = QStringLiteral("Bank Account");
    d.addLabel = QStringLiteral("Add Bank Account");
    d.addWidth = 210;
    d.deleteHeading = QStringLiteral("Delete Bank Account");
    d.addTitle = QStringLiteral("Add Bank Account");
    d.editTitle = QStringLiteral("Edit Bank Account");
    d.trailName = QStringLiteral("Bank Account");
    d.trailAdd = QStringLiteral(" / Add Bank Account");
    d.trailEdit = QStringLiteral(" / Edit Bank Account");
    // The texts that cells returns for a row follow this column order, so a column added here
    // needs its text added there at the same position.
    d.columns = {{QStringLiteral("Bank Provider"), 1, CheckCell::TwoLine},
                 {QStringLiteral("Name "), 1},
                 {QStringLiteral("Description"), 0.5}};
    d.rowHeight = 80;
    // One search box with the commission and skills pages.
    d.search = [](C& c) -> TextFieldHolder& { return c.searchController; };
    d.page = [](C& c) -> qb::Rx<int>& { return c.pageBankAccount; };
    d.selectedId = [](C& c) -> qb::Rx<QString>& { return c.idBankAccount; };
    d.meta = [](C& c) -> const qb::Rx<PageMeta>& { return c.metaBankAccount; };
    d.rowsChanged = [](C& c) { return c.listBankAccount.signal(); };
    // Absent values turn into empty text. Provider "A", number "12" and branch "B" fill the first
    // cell with the lines "A", "12" and "Branch : B"; the last cell joins status and description,
    // as in "Active Main", and drops the space when there is no description.
    d.cells = [](C& c) {
        QList<QStringList> out;
        for (const auto& r : c.listBankAccount()) {
            const QString desc = r.desc.value_or(QString());
            out.append({r.provider.value_or(QString()) + u'\n' + r.number.value_or(QString()) +
                             QStringLiteral("\nBranch : ") + r.branch.value_or(QString()),
                         r.name.value_or(QString()),
                         r.status.value_or(QString()) + (desc.isEmpty() ? QString() : u' ' + desc)});
        }
        return out;
    };
    // Walks the same list in the same order as cells, so an index means the same account in both.
    // The text names the account, for instance "A - PT X (12)", and the id is what onEdit searches
    // for.
    d.rows = [](C& c) {
        QList<NameDescRow> out;
        for (const auto& r : c.listBankAccount())
            out.append({r.id.value_or(QString()),
                        r.provider.value_or(QString()) + QStringLiteral(" - ") + r.name.value_or(QString()) +
                            QStringLiteral(" (") + r.number.value_or(QString()) + u')',
                        QString()});
        return out;
    };
    d.load = [](C& c) { return c.fetchListBankAccount(); };
    d.add = [](C& c) { return c.fetchAddBankAccount(); };
    d.edit = [](C& c) { return c.fetchUpdateBankAccount(); };
    d.remove = [](C& c, QString id) { return c.fetchDeleteBankAccount(std::move(id)); };
    d.onAdd = [](C& c) { c.clearBankAccount(); };
    // The shown row carries just an id and a composed text, so the full record is looked up in the
    // loaded list. If the id is not there, nothing is written and subIndex stays as it was. The
    // record is copied before subIndex and isEdit change, so whatever reacts to those finds the
    // fields filled.
    d.onEdit = [](C& c, const NameDescRow& shown) {
        for (const auto& r : c.listBankAccount()) {
            if (r.id.value_or(QString()) != shown.id) continue;
            C::renewField(c.bankProvider, r.provider.value_or(QString()));
            C::renewField(c.bankBranch, r.branch.value_or(QString()));
            C::renewField(c.bankAccountName, r.name.value_or(QString()));
            C::renewField(c.bankAccountNumber, r.number.value_or(QString()));
            C::renewField(c.bankAccountDesc, r.desc.value_or(QString()));
            c.bankAccountStatus = r.status.value_or(QString());
            c.idBankAccount = shown.id;
            c.subIndex = 1;
            c.isEdit = true;
            return;
        }
    };
    d.fillHeight = true;
    // Without a controller the form is still built: the inputs get a null holder, the status has
    // no choices and nothing is selected.
    d.fields = [](QVBoxLayout* fields, C* c, QWidget*) {
        auto* column = new QVBoxLayout;
        column->setSpacing(12);
        // A pointer to member picks the holder, so one lambda builds the five text inputs. It
        // captures by reference and must not be kept beyond this call.
        const auto addField = [&](TextFieldHolder C::*holder, const char* label, const char* hint, const char* name) {
            auto* field = new InputVeltaroText({.controller = c ? (c->*holder).current() : nullptr,
                                                .label = QString::fromLatin1(label),
                                                .hint = QString::fromLatin1(hint),
                                                .width = 0,
                                                .maxLines = 1});
            field->setObjectName(QString::fromLatin1(name));
            column->addWidget(field);
        };
        addField(&C::bankProvider, "Provider", "e.g Bank Veltaro Indonesia", "bankAccountProviderField");
        addField(&C::bankBranch, "Branch Provider", "e.g Sentul", "bankAccountBranchField");
        addField(&C::bankAccountName, "Name Bank Account", "e.g PT Veltaro Indonesia", "bankAccountNameField");
        addField(&C::bankAccountNumber, "Number Bank Account", "e.g 123456789", "bankAccountNumberField");
        // A stored status not among the choices is offered too, so it shows and goes back unchanged.
        QStringList choices = c ? c->listStatusBankAccount : QStringList();
        const QString stored = c ? c->bankAccountStatus() : QString();
        if (!stored.isEmpty() && !choices.contains(stored)) choices.append(stored);
        // The guarded pointer goes null when the controller is destroyed, so a choice made after
        // that writes nothing.
        QPointer<C> guard(c);
        // No stored status is passed as an invalid QVariant, not as an empty string, which keeps
        // "nothing chosen" apart from a value.
        auto* status = new DropdownVeltaro({.label = QStringLiteral("Status Bank Account"),
                                            .items = stringDropdownItems(choices),
                                            .value = stored.isEmpty() ? QVariant() : QVariant(stored),
                                            .onChanged =
                                                [guard](const QVariant& v) {
                                                    if (guard) guard->bankAccountStatus = v.toString();
                                                },
                                            .hint = QStringLiteral("Choose Status Bank Account")});
        status->setObjectName(QStringLiteral("bankAccountStatus"));
        nameDropdownEntries(status, QStringLiteral("bankAccountStatusEntry"));
        column->addWidget(status);
        addField(&C::bankAccountDesc, "Description", "e.g Active Account Bank 26/04/2024", "bankAccountDescField");
        // Spare height goes into the stretch, so the inputs stay together at the top.
        column->addStretch();
        addScrollingFields(fields, column, QStringLiteral("bankAccountFormScroll"));
    };
    return d;
}

}  // namespace

const TableDesc& bankAccountTable() {
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held by the pages.
    static const TableDesc desc = describeBankAccount();
    return desc;
}

}  // namespace settingpages
