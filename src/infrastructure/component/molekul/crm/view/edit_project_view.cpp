/*
 * Shows the form that adds or edits a CRM project and leads from there to the project's detail
 * page. The values live in the controller's shared, lead-form, project and record states;
 * callbacks write there, and the signals of those states make the view build its whole body again.
 * Saving stores the project, reloads the list for a new one, loads the stored project, leaves the
 * form and pushes the page. Cancelling an edit ends on the same page without storing. These
 * actions need only the controller, so they can go on after the body that started them is
 * replaced.
 */
#include "infrastructure/component/molekul/crm/view/edit_project_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/date/date_veltaro_costum.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/custom_switch.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/add_lead_view.h"
#include "infrastructure/component/molekul/crm/view/crm_form_parts.h"
#include "infrastructure/component/molekul/crm/view/project/project_detail.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

// Every rebuild makes a new scroll area, so it is found again by this name. The name set on the
// widget and the one given to the typing helpers must stay the same.
const QString kProjectScroll = QStringLiteral("editProjectScroll");

QLabel* projectFormLabel(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

// A label over a switch.
QWidget* projectFormSwitch(const QString& label, bool value, std::function<void(bool)> onChanged, const char* name) {
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(projectFormLabel(label, headingSemi5.copyWith(KitColor::darkText), "editProjectSwitchLabel"));
    // The callback writes a state field, and that field's signal rebuilds the form, so the next
    // switch starts from the stored value.
    auto* sw = new CustomSwitch({.value = value, .onChanged = std::move(onChanged)});
    sw->setObjectName(QString::fromLatin1(name));
    v->addWidget(sw);
    return box;
}

// The project's page over the CRM screen, the list under it. The page opens only over the
// project stored (the open record): when its detail does not load, the list shows and no page
// opens; when another record has opened meanwhile, the form just closes.
QCoro::Task<> openSavedProject(QPointer<CrmController> c, QString statusSub) {
    if (!c) co_return;
    // Taken before the wait, so it stands for the record that was open at the call; the two status
    // writes below are made under it as well.
    const qb::RecordTicket life = c->shared().ticket();
    const bool loaded = co_await c->loadStoredProject();
    if (!c || !life.lives()) co_return;
    // Set before the result is looked at, so a failed load also leaves the form; only the page
    // depends on the load.
    c->menu().formMode = 0;
    if (!loaded) co_return;
    // Both status fields are written before the push, so they are in place when the page gets
    // built.
    c->shared().statusSub.set(life, statusSub);
    c->shared().isStatusCRM.set(life, QStringLiteral("Project"));
    // The builder may run when the controller is already gone, so it holds a guarded pointer and
    // gives no widget in that case.
    QPointer<CrmController> guard = c;
    qb::Navigator::instance().pushPage([guard]() -> QWidget* { return guard ? new ProjectDetail(guard) : nullptr; },
                                       QStringLiteral("Project Detail"));
}

}  // namespace

// Tries the text as a date, then as a date with time only if that gave no valid day. "2024-03-05"
// becomes "05 March 2024"; the fixed English locale keeps the month name independent of the system
// language. Text that neither parse can read, empty text included, gives an empty string.
QString EditProjectView::dateText(const QString& date) {
    QDate day = QDate::fromString(date.trimmed(), Qt::ISODate);
    if (!day.isValid()) day = QDateTime::fromString(date.trimmed(), Qt::ISODate).date();
    return day.isValid() ? QLocale(QLocale::English).toString(day, QStringLiteral("dd MMMM yyyy")) : QString();
}

// The outer column stays for the life of the view, while the body inside it is replaced at each
// rebuild. Without a controller the view stays empty and connects nothing.
EditProjectView::EditProjectView(CrmController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("EditProjectView"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    CrmController* c = controller;
    if (!c) return;
    const auto again = [this] { rebuild(); };
    CrmSharedState& s = c->shared();
    CrmLeadFormState& f = c->leadForm();
    CrmProjectState& p = c->projects();
    CrmRecordState& r = c->record();
    // The body takes its values once, while it is built, so a field shows a later change only if
    // its signal is in this list. A new field read in rebuildBody has to be added here too.
    // Dropdown choices are listed for the same reason: the pick is written to the state and comes
    // back through the rebuild.
    for (const qb::RxSignal* sig :
         {s.isSubmitting.signal(), s.isEdit.signal(), s.leadCategoryList.signal(), s.isLoadingCategory.signal(),
          s.leadTypeList.signal(), s.isLoadingLeadType.signal(), s.systemTypeList.signal(), s.costumerGroupList.signal(),
          f.contactList.signal(), f.isLoadingContact.signal(), f.contactId.signal(), f.isLoadingAddress.signal(),
          f.contactAddressList.signal(), f.contactAddressId.signal(), f.leadCategory.signal(), f.leadType.signal(),
          f.projectStatus.signal(), p.systemType.signal(), p.groupId.signal(), p.hasSystemData.signal(),
          p.projectDateText.signal(), r.isProductDirect.signal()})
        connect(sig, &qb::RxSignal::changed, this, again);
    // Input fields are bound to the object a holder has at build time. When a holder replaces that
    // object, the field on screen would still be tied to the old one, so the form is built again.
    // Ordinary typing is not connected here and causes no rebuild.
    for (TextFieldHolder* h : std::initializer_list<TextFieldHolder*>{&f.electricalUse, &f.estimatedMonthlyBill, &f.clientName, &f.description, &p.projectNo,
                               &p.projectName, &p.capacity, &p.storageCapacity, &p.projectSub, &p.contractNo,
                               &r.amountFinal, &r.ppnField})
        connect(h, &TextFieldHolder::replaced, this, again);
    rebuild();
}

void EditProjectView::rebuild() {
    // Lists and flags arrive while the user types: the field being typed in keeps its place.
    const crmform::Typing typing = crmform::typingIn(body_, kProjectScroll);
    // The typing place must be read from the old body before this call drops it, and can be given
    // back only once the new body exists.
    rebuildBody();
    crmform::resumeTyping(body_, typing, kProjectScroll);
}

// Drops the old body and builds the form anew from the current state. The rows are added from top
// to bottom, so the order of the statements is the order on the page.
void EditProjectView::rebuildBody() {
    if (body_) {
        // A rebuild can start inside a callback of a widget in this very body, such as a switch
        // being flipped. Deleting at once would destroy the sender while it is still running, so
        // the body is only hidden and detached now and deleted later by the event loop. The
        // pointer is cleared so that the early return below leaves nothing stale behind.
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
        body_ = nullptr;
    }
    CrmController* c = controller_;
    if (!c) return;
    // Callbacks run long after this function and capture this guarded pointer. The references that
    // follow serve only while the body is being built and must not be captured.
    QPointer<CrmController> guard = c;
    CrmSharedState& s = c->shared();
    CrmLeadFormState& f = c->leadForm();
    CrmProjectState& p = c->projects();
    CrmRecordState& r = c->record();
    // Read once, so the whole body is built for one mode. Editing adds Electrical Power, the
    // customer group and the sub number, and makes the price depend on the product switch.
    const bool edit = s.isEdit();
    using crmform::chosen;
    using crmform::namesAsItems;

    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("editProjectBody"));
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* heading = projectFormLabel(edit ? QStringLiteral("Edit Project") : QStringLiteral("Add Project"),
                                     headingB1.copyWith(KitColor::darkText), "editProjectHeading");
    column->addWidget(heading);
    paddingEnterMid.addTo(column);
    column_->addWidget(body_, 1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(kProjectScroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // The fields follow the width of the viewport, since there is no horizontal bar to reach
    // anything beyond it.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* fields = new QWidget;
    auto* form = new QVBoxLayout(fields);
    form->setContentsMargins(20, 20, 20, 20);
    form->setSpacing(14);

    // Builds one input on a holder. Controller, label, hint and validator are set here and replace
    // whatever the extra options carry; the rest of the options passes through.
    auto text = [](TextFieldHolder& holder, const QString& label, const QString& hint, const char* name,
                   InputVeltaroText::Options extra = {}) {
        // The text belongs to the holder's object and not to the widget, which is why typed values
        // outlive a rebuild.
        extra.controller = holder.current();
        extra.label = label;
        extra.hint = hint;
        // Exactly 400 is turned into 0, while another width is kept: the 120 of Sub Project and
        // the 160 of PPN arrive unchanged.
        if (extra.width == 400) extra.width = 0;
        extra.validator = crmform::passes;
        auto* field = new InputVeltaroText(extra);
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    auto dropdown = [](DropdownVeltaro::Options o, const char* name) {
        auto* d = new DropdownVeltaro(std::move(o));
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };
    auto unit = [](const QString& unitText, QList<TextInputFormatterPtr> formatters) {
        return InputVeltaroText::Options{.keyboardType = KeyboardType::Number,
                                         .maxLines = 1,
                                         .inputFormatters = std::move(formatters),
                                         .unitBox = true,
                                         .unitText = unitText};
    };
    // Each call makes a new prefix label, because one widget cannot sit in two inputs. Call it
    // once for each field.
    auto rupiah = [](const char* name, QList<TextInputFormatterPtr> formatters) {
        auto* rp = new KitLabel(QStringLiteral("Rp."));
        rp->setObjectName(QString::fromLatin1(name));
        regular4.copyWith(KitColor::darkText).applyTo(rp);
        return InputVeltaroText::Options{.keyboardType = KeyboardType::Number,
                                         .maxLines = 1,
                                         .inputFormatters = std::move(formatters),
                                         .prefix = rp};
    };
    // Appends the row to the form at once, so the place of the call decides the place on the page.
    // The right widget may be null, which leaves the left one alone in the row.
    auto pair = [form](QWidget* left, QWidget* right, int leftStretch = 1, int rightStretch = 1) {
        auto* row = new QHBoxLayout;
        row->setSpacing(20);
        row->addWidget(left, leftStretch);
        if (right) row->addWidget(right, rightStretch);
        form->addLayout(row);
        return row;
    };

    // 1. Project status and contract number.
    pair(dropdown({.label = QStringLiteral("Project Status"),
                   .items = namesAsItems(f.projectStatusList),
                   .value = chosen(f.projectStatus()),
                   .onChanged =
                       [guard](const QVariant& v) {
                           if (guard) guard->leadForm().projectStatus = v.toString();
                       },
                   .hint = QStringLiteral("Choose Project Status")},
                  "editProjectStatus"),
         text(p.contractNo, QStringLiteral("Contact No"), QStringLiteral("e.g Contact No"), "editProjectContractNo"));

    // 2 and 3. The contact and its address, with their round trips through "/contact".
    auto* contactRow = new QHBoxLayout;
    contactRow->setSpacing(10);
    // Choosing and adding a contact, and adding an address, run through AddLeadView, so a change
    // to those functions changes this form as well.
    contactRow->addWidget(dropdown({.label = QStringLiteral("Contact"),
                                    .items = crmform::contactItems(f.contactList()),
                                    .value = chosen(f.contactId()),
                                    .onChanged = [guard](const QVariant& v) { AddLeadView::chooseContact(guard, v.toString()); },
                                    .hint = QStringLiteral("Choose Contact"),
                                    .loading = f.isLoadingContact()},
                                   "editProjectContact"),
                          1);
    contactRow->addWidget(crmform::squareButton(QStringLiteral("assets/icons/ic_contact.svg"), "editProjectAddContact",
                                                [guard] { AddLeadView::addContact(guard); }),
                          0, Qt::AlignBottom);
    form->addLayout(contactRow);
    auto* addressRow = new QHBoxLayout;
    addressRow->setSpacing(10);
    addressRow->addWidget(dropdown({.label = QStringLiteral("Address"),
                                    .items = crmform::addressItems(f.contactAddressList()),
                                    .value = chosen(f.contactAddressId()),
                                    .onChanged =
                                        [guard](const QVariant& v) {
                                            if (guard) guard->leadForm().contactAddressId = v.toString();
                                        },
                                    .hint = crmform::addressHint(f.isLoadingAddress(), !f.contactAddressList.isEmpty()),
                                    .loading = f.isLoadingAddress()},
                                   "editProjectAddress"),
                          1);
    // An address can be added only to a chosen contact. The contact id is among the signals that
    // rebuild the form, so the button appears or goes with the choice.
    if (!f.contactId().isEmpty())
        addressRow->addWidget(crmform::squareButton(QStringLiteral("assets/icons/ic_add.svg"), "editProjectAddAddress",
                                                    [guard] { AddLeadView::addAddress(guard); }),
                              0, Qt::AlignBottom);
    form->addLayout(addressRow);

    // 4 to 8.
    form->addWidget(dropdown({.label = QStringLiteral("Category"),
                              .items = namesAsItems(s.leadCategoryList()),
                              .value = chosen(f.leadCategory()),
                              .onChanged =
                                  [guard](const QVariant& v) {
                                      if (guard) guard->leadForm().leadCategory = v.toString();
                                  },
                              .hint = QStringLiteral("Choose Category"),
                              .loading = s.isLoadingCategory()},
                             "editProjectCategory"));
    form->addWidget(dropdown({.label = QStringLiteral("Type"),
                              .items = namesAsItems(s.leadTypeList()),
                              .value = chosen(f.leadType()),
                              .onChanged =
                                  [guard](const QVariant& v) {
                                      if (guard) guard->leadForm().leadType = v.toString();
                                  },
                              .hint = QStringLiteral("Choose Type"),
                              .loading = s.isLoadingLeadType()},
                             "editProjectType"));
    form->addWidget(text(f.clientName, QStringLiteral("Client Name"), QStringLiteral("PT. Name Client"), "editProjectClientName"));
    form->addWidget(text(f.description, QStringLiteral("Description"), QStringLiteral("Description"), "editProjectDescription"));
    // Unlike category and type above, this choice is kept in the project state and not in the lead
    // form.
    form->addWidget(dropdown({.label = QStringLiteral("System Type"),
                              .items = namesAsItems(s.systemTypeList()),
                              .value = chosen(p.systemType()),
                              .onChanged =
                                  [guard](const QVariant& v) {
                                      if (guard) guard->projects().systemType = v.toString();
                                  },
                              .hint = QStringLiteral("Choose System Type")},
                             "editProjectSystemType"));

    // 9 and 10. The numbers.
    QWidget* bill = text(f.estimatedMonthlyBill, QStringLiteral("Estimated Monthly Bill"), QStringLiteral("1.000"),
                         "editProjectMonthlyBill", rupiah("editProjectBillPrefix", crmform::groupedDigits()));
    // The bill input is made beforehand because its place depends on the mode: beside Electrical
    // Power when editing, on a row of its own when adding. Each branch must place it exactly once,
    // or it is left without a parent.
    if (edit)
        pair(text(f.electricalUse, QStringLiteral("Electrical Power"), QStringLiteral("e.g 1.000"), "editProjectElectricalUse",
                  unit(QStringLiteral("kVA"), crmform::groupedDigits())),
             bill);
    else
        form->addWidget(bill);
    // Both capacities use the decimal formatter, whereas the bill, the electrical power, the price
    // and PPN use the digits one.
    pair(text(p.capacity, QStringLiteral("Harvest Capacity"), QStringLiteral("e.g 1.000"), "editProjectCapacity",
              unit(QStringLiteral("kWp"), crmform::groupedDecimal())),
         text(p.storageCapacity, QStringLiteral("Storage Capacity"), QStringLiteral("e.g 1.000"), "editProjectStorageCapacity",
              unit(QStringLiteral("kWh"), crmform::groupedDecimal())));

    // 11. Direct product, price and VAT.
    auto* priceRow = new QHBoxLayout;
    // When the price is left out, a stretch fills its place in the middle of the row, so PPN keeps
    // its position at the right end.
    priceRow->setSpacing(20);
    priceRow->addWidget(projectFormSwitch(QStringLiteral("Direct Product"), r.isProductDirect(),
                                          [guard](bool on) {
                                              // The ticket is taken at the moment of the flip, not
                                              // when the form was built, so the write goes to the
                                              // record open then.
                                              if (guard) guard->record().isProductDirect.set(guard->record().ticket(), on);
                                          },
                                          "editProjectDirectProduct"),
                        0, Qt::AlignBottom);
    // Hidden in edit mode while the product is not direct; the update still sends its value.
    if (!edit || r.isProductDirect())
        priceRow->addWidget(text(r.amountFinal, QStringLiteral("Total Price"), QStringLiteral("0"), "editProjectTotalPrice",
                                 rupiah("editProjectPricePrefix", crmform::groupedDigits())),
                            1);
    else
        priceRow->addStretch(1);
    InputVeltaroText::Options ppn = unit(QStringLiteral("%"), crmform::groupedDigits());
    ppn.width = 160;
    ppn.unitWidth = 50;
    priceRow->addWidget(text(r.ppnField, QStringLiteral("PPN"), QStringLiteral("0"), "editProjectPpn", ppn));
    form->addLayout(priceRow);

    // 12. The system status: group, numbers, name, switch and date.
    form->addWidget(projectFormLabel(QStringLiteral("Status System"), headingSemi3.copyWith(KitColor::darkText),
                                     "editProjectStatusSystem"));
    if (edit) {
        QList<DropdownItem> groups;
        // A group without an id or a name is still listed, with an empty string for the part that
        // is absent.
        for (const auto& g : s.costumerGroupList()) groups.append({g.id.value_or(QString()), g.name.value_or(QString())});
        form->addWidget(dropdown({.label = QStringLiteral("Costumer Group"),
                                  .items = groups,
                                  .value = chosen(p.groupId()),
                                  .onChanged =
                                      [guard](const QVariant& v) {
                                          if (guard) guard->projects().groupId = v.toString();
                                      },
                                  .hint = QStringLiteral("Choose Costumer Group")},
                                 "editProjectGroup"));
    }
    // Number and name share the free width equally with a stretch of 2 each; the sub number and
    // the switch get no stretch.
    auto* numbersRow = new QHBoxLayout;
    numbersRow->setSpacing(20);
    numbersRow->addWidget(text(p.projectNo, QStringLiteral("Project Number"), QStringLiteral("PR-400"), "editProjectNumber"), 2);
    // The sub number can be read but not typed, and it has no place on the form of a new project.
    if (edit)
        numbersRow->addWidget(text(p.projectSub, QStringLiteral("Sub Project"), QStringLiteral("400"), "editProjectSub",
                                   {.width = 120, .readOnly = true}));
    numbersRow->addWidget(text(p.projectName, QStringLiteral("Project Name"), QStringLiteral("veltaro"), "editProjectName"), 2);
    numbersRow->addWidget(projectFormSwitch(QStringLiteral("Status"), p.hasSystemData(),
                                            [guard](bool on) {
                                                if (guard) guard->projects().hasSystemData = on;
                                            },
                                            "editProjectHasSystemData"),
                          0, Qt::AlignBottom);
    form->addLayout(numbersRow);
    // The button shows the formatted text, not the raw date. An empty text, whether nothing was
    // picked or the date could not be read, falls back to the placeholder.
    const QString dateShown = p.projectDateText().isEmpty() ? QStringLiteral("Selected Date") : p.projectDateText();
    auto* date = new OutlinedVeltaroButton({.text = dateShown,
                                            .textStyle = regular5.copyWith(KitColor::darkText),
                                            .borderColor = KitColor::grey,
                                            .onPressed = [guard] { chooseDate(guard); },
                                            .shape = 10,
                                            .height = 48,
                                            .icon = QStringLiteral("assets/icons/ic_calendar.svg"),
                                            .iconWidth = 20,
                                            .iconColor = KitColor::darkText});
    date->setObjectName(QStringLiteral("editProjectDate"));
    form->addWidget(date);

    // 13. Cancel and Save or Update; the circle stands in place of the latter while it runs.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    auto* cancelButton = new OutlinedVeltaroButton({.text = QStringLiteral("Cancel"),
                                                    .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                                    .borderColor = KitColor::brandRed,
                                                    .onPressed = [guard] { cancel(guard); },
                                                    .shape = 6,
                                                    .width = 120,
                                                    .height = 40});
    cancelButton->setObjectName(QStringLiteral("editProjectCancel"));
    buttons->addWidget(cancelButton);
    // The submitting flag is one of the watched signals, so setting or clearing it swaps the
    // button and the circle. Both measure 120 by 40, so Cancel does not move.
    if (s.isSubmitting()) {
        auto* loading = new LoadingVeltaro;
        loading->setObjectName(QStringLiteral("editProjectLoading"));
        loading->setFixedSize(120, 40);
        buttons->addWidget(loading);
    } else {
        auto* saveButton = new ElevatedVeltaroButton({.text = edit ? QStringLiteral("Update") : QStringLiteral("Save"),
                                                      .textStyle = headingSemi5,
                                                      .textColor = KitColor::white,
                                                      .backgroundColor = KitColor::brandRed,
                                                      .onPressed = [guard] { save(guard); },
                                                      .shape = 6,
                                                      .width = 120,
                                                      .height = 40});
        saveButton->setObjectName(QStringLiteral("editProjectSave"));
        buttons->addWidget(saveButton);
    }
    form->addLayout(buttons);
    // Takes up spare height, so the rows stay together at the top when the viewport is taller than
    // the form.
    form->addStretch();

    // The scroll area becomes the owner of the fields here. Their layout has to be set before this
    // call for them to show, which is why it is made together with the widget.
    scroll->setWidget(fields);
    auto* card = new CardVeltaro({.child = scroll, .radius = 10, .blurRadius = 6, .border = false});
    card->setObjectName(QStringLiteral("editProjectCard"));
    column->addWidget(card, 1);
}

// Opens the calendar in a dialog and returns its route id, or 0 without a controller, when no
// dialog opens.
int EditProjectView::chooseDate(CrmController* controller) {
    if (!controller) return 0;
    QPointer<CrmController> c = controller;
    // The calendar works on a copy: only "Save" changes the project date.
    auto day = std::make_shared<qb::Rx<QString>>(controller->projects().projectDate());
    // Both buttons need the id to close the dialog, but it is known only after the dialog has been
    // made; the shared integer is filled in at the end.
    auto route = std::make_shared<int>(0);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("editProjectDateBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    auto* picker = new DateVeltaroCostum({.view = int(DatePickerController::View::Month), .date = day.get()});
    picker->setObjectName(QStringLiteral("editProjectDatePicker"));
    picker->setFixedSize(340, 320);
    // The copy lives as long as the calendar that writes it.
    QObject::connect(picker, &QObject::destroyed, [day] {});
    v->addWidget(picker, 0, Qt::AlignHCenter);
    DialogVeltaro::Options o;
    o.column = body;
    // The dialog's slots are used the other way round: its confirm button reads "Cancel" and its
    // cancel button reads "Save". Go by the texts when changing either callback.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, c, day] {
        // The dialog closes first, so it goes away even when the controller no longer exists and
        // there is nothing to write.
        qb::Navigator::instance().popRoute(*route);
        if (!c) return;
        // The raw date and its shown text are written as a pair and must stay in step. Only the
        // text's signal is watched by the form, so that second write is the one that redraws the
        // button.
        c->projects().projectDate = (*day)();
        c->projects().projectDateText = dateText((*day)());
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}

// Stores the form and, on success, goes on to the project's page. The submitting flag also serves
// as the lock: a second press while a save runs returns at once.
QCoro::Task<> EditProjectView::save(QPointer<CrmController> c) {
    if (!c || c->shared().isSubmitting()) co_return;
    // An update is of the project open now; a stored new one opens as a record of its own.
    const qb::RecordTicket life = c->shared().ticket();
    // After each wait this ticket is checked before the controller is used again. If it has ended,
    // the function stops without touching any state, the submitting flag included.
    const qb::OwnTicket alive = c->ownTicket();
    // Set before the first wait, so no other press can get in between.
    c->shared().isSubmitting = true;
    // The mode is copied before the wait; the steps after it follow the mode the save began with,
    // even if the shared flag has changed since.
    const bool edit = c->shared().isEdit();
    bool stored = false;
    if (edit) {
        const bool updated = co_await c->fetchUpdateProject();
        if (!alive.lives()) co_return;
        stored = updated;
    } else {
        const bool added = co_await c->fetchAddProject();
        if (!alive.lives()) co_return;
        stored = added;
    }
    // Stays on the form with every value as typed when it was refused (the controller has said
    // why); an update whose project is no longer open leaves the form.
    if (stored && edit && !life.lives()) c->menu().formMode = 0;
    // A refused save and an update whose record has changed both end here and release the lock. A
    // stored new project goes on whether or not the earlier record is still open, because the
    // ticket is tested only for updates.
    if (!stored || (edit && !life.lives())) {
        c->shared().isSubmitting = false;
        co_return;
    }
    // The list under the page shows the new project too.
    if (!edit) c->fetchProjectList();
    // The lock stays on through this load as well, so the circle remains and Save cannot be
    // pressed again before the form is left.
    co_await openSavedProject(c, QStringLiteral("Approved"));
    if (!alive.lives()) co_return;
    c->shared().isSubmitting = false;
}

// Leaves the form at once, before any loading. Nothing typed is reset here. For a new project that
// is all; an edit then loads the stored project and returns to its page.
QCoro::Task<> EditProjectView::cancel(QPointer<CrmController> c) {
    if (!c) co_return;
    c->menu().formMode = 0;
    if (c->shared().isEdit()) co_await openSavedProject(c, QStringLiteral("Project"));  // unguarded: the reopening guards itself, the last step
}
