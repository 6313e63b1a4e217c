/*
 * Shows one form for both adding and editing a lead, and runs its save, cancel, back and contact
 * steps. The values live in the controller, not in the widgets: a choice writes to the form state,
 * its signal triggers a rebuild, and the new controls read the state again. The actions are static
 * and work on the controller alone, since closing the form can delete the view while they still
 * wait. After a wait they check a ticket before touching the controller again. `isSubmitting`
 * links the two sides: it replaces the form with a loading sign and turns away a second save or
 * "Add Contact".
 */
#include "infrastructure/component/molekul/crm/view/add_lead_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/string_extension.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/crm_form_parts.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <memory>

namespace {

using crmform::chosen;
using crmform::groupedDigits;
using crmform::namesAsItems;
using crmform::passes;
using crmform::squareButton;

// An edit-mode exit: the lead edited (the record `life` is of) reloaded for "Draft" and its
// detail page over the CRM screen; nothing once another record has opened.
QCoro::Task<> reopenDetail(QPointer<CrmController> c, qb::RecordTicket life) {
    // Two separate conditions: the controller may be gone, or it may live on with another record
    // open. In the second case `isEdit` and the status are left to the newer record.
    if (!c || !life.lives()) co_return;
    c->shared().isEdit = false;
    c->shared().statusSub.set(life, QStringLiteral("Draft"));
    co_await c->fetchLeadDetail(c->shared().leadId());
    // Checked again because both conditions can change while the detail loads; without this the
    // page could open over another record.
    if (!c || !life.lives()) co_return;
    LeadDetail::open(c);
}

// "Save" in the alert of `back`: stores the edit, closes the form and reopens the detail. Both
// tickets are taken before the first wait, so they refer to the record that was open at the click.
// `alive` guards the controller and `life` the record: if another record opens during the save,
// the form still closes, but `reopenDetail` ends at its first check.
QCoro::Task<> saveFromAlert(QPointer<CrmController> c) {
    if (!c) co_return;
    const qb::RecordTicket life = c->shared().ticket();
    const qb::OwnTicket alive = c->ownTicket();
    co_await c->fetchEditLead();
    if (!alive.lives()) co_return;
    c->menu().formMode = 0;
    co_await reopenDetail(c, life);  // unguarded: the detail's reopening guards itself, the last step
}

}  // namespace

// Connects the form state to `rebuild` and builds the form once. With no controller there is
// nothing to connect or show, and the view stays an empty column.
AddLeadView::AddLeadView(CrmController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("AddLeadView"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    CrmController* c = controller;
    if (!c) return;
    const auto again = [this] { rebuild(); };
    CrmSharedState& s = c->shared();
    CrmLeadFormState& f = c->leadForm();
    // A field of the state that decides what the form shows has to be in this list; otherwise its
    // change stays invisible until another signal causes a rebuild.
    for (const qb::RxSignal* sig :
         {s.isSubmitting.signal(), s.isEdit.signal(), s.leadCategoryList.signal(), s.isLoadingCategory.signal(),
          s.leadTypeList.signal(), s.isLoadingLeadType.signal(), f.contactList.signal(), f.isLoadingContact.signal(),
          f.contactId.signal(), f.isLoadingAddress.signal(), f.contactAddressList.signal(),
          f.contactAddressId.signal(), f.leadCategory.signal(), f.leadType.signal(), f.projectStatus.signal()})
        connect(sig, &qb::RxSignal::changed, this, again);
    // The text fields are watched through `replaced` rather than a value signal. A built field is
    // tied to the `current()` its holder had at that moment, so a replaced one needs a new field.
    for (TextFieldHolder* h : {&f.electricalUse, &f.estimatedMonthlyBill, &f.clientName, &f.description, &f.idLead})
        connect(h, &TextFieldHolder::replaced, this, again);
    rebuild();
}

void AddLeadView::rebuild() {
    // Lists and flags arrive while the user types: the field being typed in keeps its text (held
    // by the controller), its focus and its caret.
    const crmform::Typing typing = crmform::typingIn(body_, QStringLiteral("addLeadScroll"));
    // The typing state has to be taken before this call, which discards the old controls, and
    // restored after it, when the new ones exist. The scroll area's name in both helper calls must
    // match the one set in `rebuildBody`.
    rebuildBody();
    crmform::resumeTyping(body_, typing, QStringLiteral("addLeadScroll"));
}

// Discards the old body and builds a new one from the controller's state, in full or, while
// submitting, as a heading with a loading sign. It reads state and does not write it, so it can
// run at any signal.
void AddLeadView::rebuildBody() {
    if (body_) {
        // Out of the tree at once: nothing finds the old controls until they are deleted.
        body_->hide();
        body_->setParent(nullptr);
        // Deletion waits for the event loop because a rebuild can start inside one of these
        // controls: choosing a category writes `leadCategory`, whose signal leads here while the
        // dropdown's handler is still running.
        body_->deleteLater();
        body_ = nullptr;
    }
    CrmController* c = controller_;
    if (!c) return;
    // The handlers below capture this guarded pointer by value, so a click after the controller is
    // gone finds null instead of a dangling pointer.
    QPointer<CrmController> guard = c;
    CrmSharedState& s = c->shared();
    CrmLeadFormState& f = c->leadForm();
    // `isEdit` is one of the watched signals, so the heading, the ID field and the project status
    // follow a change of mode together.
    const bool edit = s.isEdit();

    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("addLeadBody"));
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* heading = new KitLabel(edit ? QStringLiteral("Edit Lead") : QStringLiteral("Add Lead"));
    heading->setObjectName(QStringLiteral("addLeadHeading"));
    headingB1.copyWith(KitColor::darkText).applyTo(heading);
    column->addWidget(heading);
    paddingEnterMid.addTo(column);
    // Added before the early return below, so the heading and the loading sign are in place while
    // submitting.
    column_->addWidget(body_, 1);

    // Neither "Save" nor "Cancel" exists during a submit. The typed text is not lost with the
    // fields, because the holders in the controller keep it. "Add Contact" raises the same flag,
    // so this branch also shows while the contact page is open.
    if (s.isSubmitting()) {
        auto* loading = new LoadingVeltaro;
        loading->setObjectName(QStringLiteral("addLeadLoading"));
        column->addWidget(loading, 1, Qt::AlignCenter);
        return;
    }

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("addLeadScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* fields = new QWidget;
    auto* form = new QVBoxLayout(fields);
    form->setContentsMargins(20, 20, 20, 20);
    form->setSpacing(14);

    // Builds a text field bound to its holder. The controller, label, hint, width and validator
    // are set here and overwrite whatever `extra` had for them; a caller uses `extra` just for the
    // remaining options, such as the formatters or the unit.
    auto text = [](TextFieldHolder& holder, const QString& label, const QString& hint, const char* name,
                   InputVeltaroText::Options extra = {}) {
        extra.controller = holder.current();
        extra.label = label;
        extra.hint = hint;
        extra.width = 0;
        extra.validator = passes;
        auto* field = new InputVeltaroText(extra);
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    auto dropdown = [](DropdownVeltaro::Options o, const char* name) {
        auto* d = new DropdownVeltaro(std::move(o));
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };

    // The ID appears only for an existing lead and cannot be changed here.
    if (edit) form->addWidget(text(f.idLead, QStringLiteral("ID Lead"), QString(), "addLeadIdLead", {.readOnly = true}));

    const QList<DropdownItem> contacts = crmform::contactItems(f.contactList());
    auto* contactRow = new QHBoxLayout;
    contactRow->setSpacing(10);
    // The choice goes through `chooseContact` instead of straight into `contactId`, because the
    // address chosen for the former contact has to go and the new contact's addresses have to
    // load.
    contactRow->addWidget(dropdown({.label = QStringLiteral("Contact"),
                                    .items = contacts,
                                    .value = chosen(f.contactId()),
                                    .onChanged = [guard](const QVariant& v) { chooseContact(guard, v.toString()); },
                                    .hint = QStringLiteral("Choose Contact"),
                                    .loading = f.isLoadingContact()},
                                   "addLeadContact"),
                          1);
    contactRow->addWidget(squareButton(QStringLiteral("assets/icons/ic_contact.svg"), "addLeadAddContact",
                                       [guard] { addContact(guard); }),
                          0, Qt::AlignBottom);
    form->addLayout(contactRow);

    const QList<DropdownItem> addresses = crmform::addressItems(f.contactAddressList());
    // The hint depends on whether the addresses are still loading and whether there are any, so an
    // empty dropdown can tell the two cases apart.
    const QString addressHint = crmform::addressHint(f.isLoadingAddress(), !f.contactAddressList.isEmpty());
    auto* addressRow = new QHBoxLayout;
    addressRow->setSpacing(10);
    addressRow->addWidget(dropdown({.label = QStringLiteral("Address"),
                                    .items = addresses,
                                    .value = chosen(f.contactAddressId()),
                                    .onChanged =
                                        [guard](const QVariant& v) {
                                            if (guard) guard->leadForm().contactAddressId = v.toString();
                                        },
                                    .hint = addressHint,
                                    .loading = f.isLoadingAddress()},
                                   "addLeadAddress"),
                          1);
    // `addAddress` hands the contact's id to the contact page, so its button needs a chosen
    // contact. `contactId` is a watched signal, and the button appears with the rebuild that
    // follows the choice.
    if (!f.contactId().isEmpty())
        addressRow->addWidget(squareButton(QStringLiteral("assets/icons/ic_add.svg"), "addLeadAddAddress",
                                           [guard] { addAddress(guard); }),
                              0, Qt::AlignBottom);
    form->addLayout(addressRow);

    // The handler stores just the chosen text. The signal of `leadCategory` then rebuilds the
    // form, and the new dropdown reads its value back from the state; "Type" below works the same
    // way.
    form->addWidget(dropdown({.label = QStringLiteral("Category"),
                              .items = namesAsItems(s.leadCategoryList()),
                              .value = chosen(f.leadCategory()),
                              .onChanged =
                                  [guard](const QVariant& v) {
                                      if (guard) guard->leadForm().leadCategory = v.toString();
                                  },
                              .hint = QStringLiteral("Choose Category"),
                              .loading = s.isLoadingCategory()},
                             "addLeadCategory"));
    form->addWidget(dropdown({.label = QStringLiteral("Type"),
                              .items = namesAsItems(s.leadTypeList()),
                              .value = chosen(f.leadType()),
                              .onChanged =
                                  [guard](const QVariant& v) {
                                      if (guard) guard->leadForm().leadType = v.toString();
                                  },
                              .hint = QStringLiteral("Choose Type"),
                              .loading = s.isLoadingLeadType()},
                             "addLeadType"));

    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(20);
    // The power and the bill share one row with equal stretch, and both use the grouping
    // formatters on their input.
    numbers->addWidget(text(f.electricalUse, QStringLiteral("Electrical Power"), QStringLiteral("e.g 1.000"),
                            "addLeadElectricalUse",
                            {.keyboardType = KeyboardType::Number,
                             .maxLines = 1,
                             .inputFormatters = groupedDigits(),
                             .unitBox = true,
                             .unitText = QStringLiteral("kVA")}),
                       1);
    auto* rp = new KitLabel(QStringLiteral("Rp."));
    rp->setObjectName(QStringLiteral("addLeadBillPrefix"));
    regular4.copyWith(KitColor::darkText).applyTo(rp);
    numbers->addWidget(text(f.estimatedMonthlyBill, QStringLiteral("Estimated Monthly Bill"), QStringLiteral("1.000"),
                            "addLeadMonthlyBill",
                            {.keyboardType = KeyboardType::Number,
                             .maxLines = 1, .inputFormatters = groupedDigits(), .prefix = rp}),
                       1);
    form->addLayout(numbers);
    form->addWidget(text(f.clientName, QStringLiteral("Client Name"), QStringLiteral("PT. Name Client"), "addLeadClientName"));
    form->addWidget(text(f.description, QStringLiteral("Description"), QStringLiteral("Description"), "addLeadDescription"));
    // Offered only for an existing lead. The list of statuses is not among the watched signals and
    // has no loading flag: a new choice rebuilds the form, a change of the list alone does not.
    if (edit)
        form->addWidget(dropdown({.label = QStringLiteral("Project Status"),
                                  .items = namesAsItems(f.projectStatusList),
                                  .value = chosen(f.projectStatus()),
                                  .onChanged =
                                      [guard](const QVariant& v) {
                                          if (guard) guard->leadForm().projectStatus = v.toString();
                                      },
                                  .hint = QStringLiteral("Choose Project Status")},
                                 "addLeadProjectStatus"));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    // The handlers of both buttons drop the returned task. A QCoro task starts at the call and
    // runs on after its handle is gone, so the work still completes.
    auto* cancelButton = new OutlinedVeltaroButton({.text = QStringLiteral("Cancel"),
                                                    .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                                    .borderColor = KitColor::brandRed,
                                                    .onPressed = [guard] { cancel(guard); },
                                                    .shape = 6,
                                                    .width = 120,
                                                    .height = 40});
    cancelButton->setObjectName(QStringLiteral("addLeadCancel"));
    auto* saveButton = new ElevatedVeltaroButton({.text = QStringLiteral("Save"),
                                                  .textStyle = headingSemi5,
                                                  .textColor = KitColor::white,
                                                  .backgroundColor = KitColor::brandRed,
                                                  .onPressed = [guard] { save(guard); },
                                                  .shape = 6,
                                                  .width = 120,
                                                  .height = 40});
    saveButton->setObjectName(QStringLiteral("addLeadSave"));
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    form->addLayout(buttons);
    form->addStretch();

    // The scroll area takes ownership of `fields`. The layout has to be set on the widget before
    // this call, or Qt would not show it.
    scroll->setWidget(fields);
    auto* card = new CardVeltaro({.child = scroll, .radius = 10, .blurRadius = 6, .border = false});
    card->setObjectName(QStringLiteral("addLeadCard"));
    column->addWidget(card, 1);
}

// Stores the form, closes it and opens the lead's detail page. An edit reopens the detail of the
// same record through `reopenDetail`; a new lead first has its own detail loaded. A call during a
// running submit returns at once.
QCoro::Task<> AddLeadView::save(QPointer<CrmController> c) {
    if (!c || c->shared().isSubmitting()) co_return;
    // The lead edited is the record open now; a stored new lead opens as a record of its own.
    const qb::RecordTicket life = c->shared().ticket();
    // `alive` is checked after each wait. An early return on it leaves `isSubmitting` set, which
    // does not matter, as the flag ends with the controller.
    const qb::OwnTicket alive = c->ownTicket();
    // Raised before the first wait, so a second press that arrives while the request runs is
    // turned away by the check above.
    c->shared().isSubmitting = true;
    if (c->shared().isEdit()) {
        co_await c->fetchEditLead();
        if (!alive.lives()) co_return;
        // This makes the CRM pane switch to the list and delete the form, so nothing after it may
        // use the view. The order also puts the list in place before the detail page opens over
        // it.
        c->menu().formMode = 0;
        co_await reopenDetail(c, life);
        if (!alive.lives()) co_return;
    } else {
        // The form closes whatever the result; `added` decides only whether a detail page is
        // attempted.
        const bool added = co_await c->fetchAddLead();
        if (!alive.lives()) co_return;
        c->menu().formMode = 0;
        // The stored lead's page opens only over its own detail: when that does not load, the
        // list shows (and says so), never the page of the lead open before.
        if (added) {
            const bool loaded = co_await c->loadStoredLead();
            if (!alive.lives()) co_return;
            if (loaded) LeadDetail::open(c);
        }
    }
    // Lowered last, after the detail has loaded and opened, so no new save can start in between.
    c->shared().isSubmitting = false;
}

// Closes the form without storing. When adding, that is all; when editing, the lead's detail is
// loaded again and opened over the list. The record's ticket is taken before any wait, so it
// belongs to the lead being cancelled.
QCoro::Task<> AddLeadView::cancel(QPointer<CrmController> c) {
    if (!c) co_return;
    c->menu().formMode = 0;
    if (c->shared().isEdit()) co_await reopenDetail(c, c->shared().ticket());  // unguarded: the detail's reopening guards itself, the last step
}

// Leaves the form. When adding, it closes at once and the result is 0; when editing, an alert
// opens first and its route is returned. 0 thus means that no dialog was opened.
int AddLeadView::back(CrmController* controller) {
    if (!controller) return 0;
    QPointer<CrmController> c = controller;
    if (!c->shared().isEdit()) {
        c->menu().formMode = 0;
        return 0;
    }
    // The handlers are made before the dialog has a route, so they share this number and it is
    // filled in once the dialog opens. If the dialog returns 7, a later click pops route 7; a
    // plain copy would still hold 0.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Alert!");
    o.icon = QStringLiteral("assets/icons/ic_warning_save.svg");
    o.sizeicon = 150;
    o.title = QStringLiteral("It looks like you have been editing something.\nIf you leave before saving, your changes will be lost.");
    o.desc = QStringLiteral("You can save changes by clicking on the following button");
    // The labels run against the option names: the confirm button reads "Cancel" and discards the
    // edits, while the cancel button reads "Save" and stores them.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route, c] {
        // The dialog is closed before the controller is checked, so it goes away even when the
        // controller no longer exists.
        qb::Navigator::instance().popRoute(*route);
        if (!c) return;
        c->menu().formMode = 0;
        reopenDetail(c, c->shared().ticket());
    };
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, c] {
        qb::Navigator::instance().popRoute(*route);
        // No null check is needed here, because `saveFromAlert` makes its own before it reads
        // anything.
        saveFromAlert(c);
    };
    // The heading's close button only closes the dialog: the form stays with its edits.
    o.onCloseTitleHeading = [route] { qb::Navigator::instance().popRoute(*route); };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}

// Makes a contact the form's choice and loads its addresses. The id is taken by value: the caller
// passes a temporary, and a reference to it would dangle once the coroutine waits.
QCoro::Task<> AddLeadView::chooseContact(QPointer<CrmController> c, QString contactId) {
    if (!c) co_return;
    // Cleared before the contact changes, since each write can rebuild the form. Going from
    // contact A with address 5 to contact B passes through A with no address, never through B with
    // address 5.
    c->leadForm().contactAddressId = QString();
    c->leadForm().contactId = contactId;
    co_await c->fetchContactAddress(contactId);  // unguarded: the address load guards its own writes
}

// Opens the contact page and, when it returns an id, selects that contact and loads the contact
// list and its addresses. `isSubmitting` stays raised throughout, so the form shows the loading
// sign and neither a save nor a second call can start.
QCoro::Task<> AddLeadView::addContact(QPointer<CrmController> c) {
    if (!c || c->shared().isSubmitting()) co_return;
    // The form outlives an opening: it ends only with the controller.
    const qb::OwnTicket alive = c->ownTicket();
    c->shared().isSubmitting = true;
    QVariantMap args;
    args.insert(QString::fromLatin1("isNotif"), QString::fromLatin1("Add Contact CRM"));
    // Waits until the contact page closes. The result is empty when the page was left without one,
    // which is why it is tested before it is read.
    const std::optional<QVariant> result =
        co_await qb::Navigator::instance().toNamedForResult(QString::fromLatin1("/contact"), args);
    if (!alive.lives()) co_return;
    // Left without adding a contact (no id, or an empty one): the choice stays as it was.
    const QString added = result ? result->toString() : QString();
    if (!added.isEmpty()) {
        // Set before the list is reloaded, so the choice is already in the state when the form is
        // built with the new list.
        c->leadForm().contactId = added;
        co_await c->fetchListContact();
        if (!alive.lives()) co_return;
        // The id is read from the form again instead of reusing `added`, so the addresses fit
        // whatever contact is selected after the wait.
        co_await c->fetchContactAddress(c->leadForm().contactId());
        if (!alive.lives()) co_return;
    }
    // Reached with or without a new contact; lowering the flag rebuilds the form from the state.
    c->shared().isSubmitting = false;
}

// Opens the contact page to add an address to the chosen contact, then reloads the addresses.
// Unlike `addContact` it does not raise `isSubmitting`, and it ignores the page's result: the
// reload happens even if nothing was added.
QCoro::Task<> AddLeadView::addAddress(QPointer<CrmController> c) {
    if (!c) co_return;
    const qb::OwnTicket alive = c->ownTicket();
    const QString contactId = c->leadForm().contactId();
    QVariantMap args;
    args.insert(QString::fromLatin1("isNotif"), QString::fromLatin1("Other Address"));
    args.insert(QString::fromLatin1("contactId"), contactId);
    co_await qb::Navigator::instance().toNamedForResult(QString::fromLatin1("/contact"), args);
    if (!alive.lives()) co_return;
    // Uses the contact selected now, which can differ from the one the page was opened for. The
    // load is not awaited, as no step follows it.
    c->fetchContactAddress(c->leadForm().contactId());
}
