/*
 * Lists a survey's engineering contacts in a framed box and runs the dialogs that add, edit and
 * remove them. The box reads from a `SurveyReportHost` and redraws when the contact list or the
 * stage changes; the host's optional writes object decides whether adding and editing are offered
 * at all. The dialogs are static and work on the writes object's own text fields and chosen
 * contact, so the order is choose, renew, fill, then open. Their callbacks test a guard on the
 * owning QObject before they send anything. Each `show` method returns the route of its dialog, or
 * 0 if none was opened.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_person_engineer_box.h"
#include "infrastructure/component/molekul/crm/view/removal_question.h"

#include "datalayers/models/crm/contact_person_list.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/survey_report_host.h"
#include "presentation/crm/controllers/survey_report_writes.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// About two and a half cards: from the third row on, the list scrolls.
constexpr int kListHeight = 190;

QLabel* wrappedLabel(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    style.applyTo(l);
    return l;
}

QToolButton* personIconButton(const QString& asset, const std::optional<QColor>& tint, const char* name) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(QIcon(Assets::svg(asset, 20, tint, 2.0)));
    b->setIconSize(QSize(20, 20));
    return b;
}

// The three fields of the add and edit dialogs, on the host's current fields.
QWidget* fieldsBody(SurveyReportWrites& w, QWidget* extra, ContactPersonEngineerBox::Look look) {
    // The inputs attach to the text controllers that are current at this moment, so `renewFields`
    // has to run first; a renewal after this would leave the dialog typing into controllers that
    // are no longer current.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("contactPersonFields"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    // Nothing is checked on the client: empty fields are sent empty.
    auto* name = new InputVeltaroText({.controller = w.contactPersonEngineerName().current(),
                                       .label = QStringLiteral("Name"),
                                       .hint = QStringLiteral("e.g. Putu Eka Saputra"),
                                       .width = qreal(look.fieldWidth),
                                       .optional = true});
    name->setObjectName(QStringLiteral("contactPersonName"));
    v->addWidget(name);
    // With `phoneDigitsOnly` the pattern admits a plus, a comma and the digits; without it the
    // list stays empty and the field takes any text.
    QList<TextInputFormatterPtr> phoneFilter;
    if (look.phoneDigitsOnly) phoneFilter.append(FilteringTextInputFormatter::allow(QStringLiteral("[+,0-9]")));
    auto* phone = new InputVeltaroText({.controller = w.contactPersonEngineerPhone().current(),
                                        .label = QStringLiteral("Phone Number"),
                                        .hint = QStringLiteral("e.g. +62812131312312"),
                                        .width = qreal(look.fieldWidth),
                                        .keyboardType = KeyboardType::Phone,
                                        .inputFormatters = phoneFilter,
                                        .optional = true});
    phone->setObjectName(QStringLiteral("contactPersonPhone"));
    v->addWidget(phone);
    auto* desc = new InputVeltaroText({.controller = w.contactPersonEngineerDesc().current(),
                                       .label = QStringLiteral("Description"),
                                       .hint = QStringLiteral("e.g. Contact Building 1"),
                                       .width = qreal(look.fieldWidth),
                                       .optional = true});
    desc->setObjectName(QStringLiteral("contactPersonDesc"));
    v->addWidget(desc);
    // The edit dialog passes its remove button here; the add dialog passes null.
    if (extra) v->addWidget(extra, 0, Qt::AlignLeft);
    return body;
}

// Both dialogs share these three fields, so each opening renews them to keep an earlier dialog's
// text out.
void renewFields(SurveyReportWrites& w) {
    w.contactPersonEngineerName().renew();
    w.contactPersonEngineerPhone().renew();
    w.contactPersonEngineerDesc().renew();
}

// Save and Cancel of the add and edit dialogs: "Save" closes, then `write` runs.
int fieldsDialog(const QString& title, QWidget* body, std::function<void()> write) {
    // The route is known only once the dialog is open, yet the callbacks have to exist before
    // that. They share this int, which is filled in after opening; a plain copy would still hold
    // 0.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = title;
    o.column = body;
    // The dialog's two slots are used the other way round: "Cancel" sits in the confirm slot and
    // "Save" in the cancel slot, so saving runs from `onCancel`.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, write] {
        // Closing first loses nothing, because the typed text is held by the writes object's
        // controllers and not by the dialog.
        qb::Navigator::instance().popRoute(*route);
        write();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}

}  // namespace

// A null controller stays null through the cast and ends in the host constructor as a box without
// data.
ContactPersonEngineerBox::ContactPersonEngineerBox(CrmController* controller, QWidget* parent)
    : ContactPersonEngineerBox(static_cast<SurveyReportHost*>(controller), Rules{}, parent) {}

// The host is reached through an interface pointer, which cannot tell whether its object still
// exists. `hostObject_` is the QObject behind it and is tested before `host_` is used.
ContactPersonEngineerBox::ContactPersonEngineerBox(SurveyReportHost* host, Rules rules, QWidget* parent)
    : QWidget(parent), host_(host), hostObject_(host ? host->hostObject() : nullptr), rules_(rules) {
    setObjectName(QStringLiteral("ContactPersonEngineerBox"));
    auto* inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 8);
    v->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("contactPersonBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#contactPersonBar{background:%1;border-top-left-radius:10px;border-top-right-radius:10px}")
                           .arg(KitColor::argb(KitColor::darkText).name()));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 8, 8, 8);
    auto* title = wrappedLabel(QStringLiteral("Contact Person Engineering"), headingB4.copyWith(KitColor::white), "contactPersonTitle");
    barRow->addWidget(title, 1);
    add_ = personIconButton(QStringLiteral("assets/icons/ic_addengginer.svg"), std::nullopt, "contactPersonAdd");
    add_->setIconSize(QSize(24, 24));
    QPointer<QObject> guard = hostObject_;
    SurveyReportHost* h = host_;
    // The writes object is asked for at the click and not kept from construction, so a host that
    // has none at that moment opens no dialog.
    connect(add_, &QToolButton::clicked, add_, [guard, h] {
        if (guard && h->surveyWrites()) showAdd(*h->surveyWrites(), guard);
    });
    barRow->addWidget(add_);
    v->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("contactPersonScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The standing height; `rebuild` replaces it when the rules ask for a fitted one.
    scroll->setFixedHeight(kListHeight);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("contactPersonList"));
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(10, 8, 10, 4);
    list_->setSpacing(8);
    scroll->setWidget(content);
    scroll_ = scroll;
    v->addWidget(scroll);
    more_ = new KitLabel;
    more_->setObjectName(QStringLiteral("contactPersonMore"));
    more_->setAlignment(Qt::AlignCenter);
    v->addWidget(more_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CardVeltaro({.child = inner, .radius = 10, .blurRadius = 6, .border = false}));

    // Without a host the bar and an empty list remain, and nothing is listened to.
    if (!hostObject_) return;
    const auto again = [this] { rebuild(); };
    host->contactPersonEngineerList().listen(this, again);
    host->statusSub().listen(this, again);
    rebuild();
}

// No rows give 70, one row gives 120, and two or more give the full 190, beyond which the list
// scrolls.
int ContactPersonEngineerBox::fittedHeight(qsizetype count) {
    if (count <= 0) return 70;
    return count == 1 ? 120 : kListHeight;
}

// Two missing ids do not make a match: a row without a creator belongs to no one, even if the
// user's id is empty too.
bool ContactPersonEngineerBox::createdBy(const crm::contact_person_list::Datum& row, const QString& userId) {
    const QString creator = row.createdBy.value_or(QString());
    return !creator.isEmpty() && !userId.isEmpty() && creator == userId;
}

void ContactPersonEngineerBox::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A spontaneous show comes from the window system, as when a minimised window returns, and
    // loads nothing. Otherwise the list is fetched afresh, and its listener redraws the box.
    if (!e->spontaneous() && hostObject_) host_->fetchLeadContactPersonEngineerList();
}

// A missing description and an empty one both read "Description : -".
QString ContactPersonEngineerBox::descriptionText(const crm::contact_person_list::Datum& row) {
    const QString desc = row.desc.value_or(QString());
    return QStringLiteral("Description : ") + (desc.isEmpty() ? QStringLiteral("-") : desc);
}

// Runs again in full on each change of the list or the stage, so the add button, the height, the
// arrow and the cards are set together from the same state.
void ContactPersonEngineerBox::rebuild() {
    if (!hostObject_) return;
    SurveyReportHost* h = host_;
    gridparts::clearLayout(list_);
    const bool survey = h->statusSub()() == u"Survey";
    SurveyReportWrites* writes = h->surveyWrites();
    // Adding needs a writes object, and then either the "Survey" stage or the `addAlways` rule.
    // The edit buttons below follow the same condition.
    add_->setVisible(writes && (survey || rules_.addAlways));
    const auto& rows = h->contactPersonEngineerList()();
    if (rules_.fittedHeight) scroll_->setFixedHeight(fittedHeight(rows.size()));
    showMoreArrow(more_, rows.size());
    more_->setVisible(!rows.isEmpty());
    if (rows.isEmpty()) {
        list_->addWidget(emptyBlock(24));
        list_->addStretch();
        // Leaves before the cards; the arrow was hidden above, as there is nothing to scroll to.
        return;
    }
    QPointer<QObject> guard = hostObject_;
    // Copied into a local, so that the click handler below does not have to capture the box
    // itself.
    const bool creatorOnly = rules_.removeByCreatorOnly;
    for (const auto& row : rows) {
        QToolButton* edit = nullptr;
        if (writes && (survey || rules_.addAlways)) {
            edit = editButton();
            // The row is captured by value, because the host's list may have been replaced by the
            // time of the click. The host and its writes are checked again then.
            connect(edit, &QToolButton::clicked, edit, [guard, h, row, creatorOnly] {
                if (!guard || !h->surveyWrites()) return;
                // Decided at the click, with the user id the host holds at that moment. Without
                // the creator rule the remove button is offered for any row.
                const bool remove = !creatorOnly || createdBy(row, h->idCreated()());
                showEdit(*h->surveyWrites(), guard, row, {}, remove);
            });
        }
        list_->addWidget(contactCard(row, edit));
    }
    list_->addStretch();
}

// Two cards give a grey arrow and three a dark one, in step with the list height, which shows
// about two and a half cards. The `dark` property keeps that state readable on the label.
void ContactPersonEngineerBox::showMoreArrow(QLabel* arrow, qsizetype count) {
    const bool scrolls = count >= 3;
    arrow->setProperty("dark", scrolls);
    arrow->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_dropdown.svg"), 22,
                                 KitColor::argb(scrolls ? KitColor::darkText : KitColor::grey), 2.0));
}

QWidget* ContactPersonEngineerBox::emptyBlock(int verticalMargin) {
    auto* none = new QWidget;
    none->setObjectName(QStringLiteral("contactPersonEmpty"));
    auto* nv = new QVBoxLayout(none);
    nv->setContentsMargins(0, verticalMargin, 0, verticalMargin);
    nv->setSpacing(6);
    auto* t = wrappedLabel(QStringLiteral("No contact available"), headingB4.copyWith(KitColor::darkText), "contactPersonEmptyTitle");
    t->setAlignment(Qt::AlignCenter);
    auto* d = wrappedLabel(QStringLiteral("Please add the contact person engineering"), regular6.copyWith(KitColor::grey),
                    "contactPersonEmptyDesc");
    d->setAlignment(Qt::AlignCenter);
    nv->addWidget(t);
    nv->addWidget(d);
    return none;
}

QToolButton* ContactPersonEngineerBox::editButton() {
    return personIconButton(QStringLiteral("assets/icons/ic_pencil.svg"), std::nullopt, "contactPersonEdit");
}

// A null `edit` makes a card for reading only. A button that is passed in goes into the card's
// layout and so becomes the card's child.
QWidget* ContactPersonEngineerBox::contactCard(const crm::contact_person_list::Datum& row, QToolButton* edit) {
    auto* card = new QWidget;
    auto* h = new QHBoxLayout(card);
    h->setContentsMargins(12, 8, 8, 8);
    h->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedLabel(row.name.value_or(QString()), headingB5.copyWith(KitColor::darkText), "contactPersonCardName"));
    texts->addWidget(wrappedLabel(row.phone.value_or(QString()), regular6.copyWith(KitColor::darkText), "contactPersonCardPhone"));
    texts->addWidget(wrappedLabel(descriptionText(row), regular6.copyWith(KitColor::darkText125), "contactPersonCardDesc"));
    h->addLayout(texts, 1);
    if (edit) h->addWidget(edit, 0, Qt::AlignTop);
    auto* framed = new CardVeltaro({.child = card, .radius = 8, .blurRadius = 4});
    framed->setObjectName(QStringLiteral("contactPersonCard"));
    // Ties the widget to its record, since the visible texts need not be unique.
    framed->setProperty("contactPersonId", row.id.value_or(QString()));
    return framed;
}

// This overload and the two after it pass the controller both as the writer and as the owner whose
// life guards the callbacks. A null controller opens nothing and gives 0.
int ContactPersonEngineerBox::showAdd(CrmController* controller) {
    return controller ? showAdd(*controller, controller) : 0;
}

int ContactPersonEngineerBox::showEdit(CrmController* controller, const crm::contact_person_list::Datum& row) {
    return controller ? showEdit(*controller, controller, row) : 0;
}

int ContactPersonEngineerBox::showRemove(CrmController* controller, const QString& name, const QString& phone,
                                         int editRoute) {
    return controller ? showRemove(*controller, controller, name, phone, editRoute) : 0;
}

int ContactPersonEngineerBox::showAdd(SurveyReportWrites& writes, QObject* owner, Look look) {
    QPointer<QObject> guard = owner;
    if (!guard) return 0;
    SurveyReportWrites* w = &writes;
    // Before the body is built, so that its inputs attach to the renewed fields.
    renewFields(writes);
    return fieldsDialog(QStringLiteral("Add Contact Person Engineering"), fieldsBody(writes, nullptr, look), [guard, w] {
        if (guard) w->fetchLeadContactPersonEngineerListAdd();
    });
}

// Opens the edit dialog on a copy of the row. Saving and removing both act on the contact chosen
// on the writes object, so no other contact may be chosen while the dialog is open.
int ContactPersonEngineerBox::showEdit(SurveyReportWrites& writes, QObject* owner,
                                       const crm::contact_person_list::Datum& row, Look look, bool offerRemove) {
    QPointer<QObject> guard = owner;
    if (!guard) return 0;
    SurveyReportWrites* w = &writes;
    // The edit and delete requests take no id of their own; this choice tells them which contact
    // is meant.
    writes.chooseContactPersonEngineer(row.id.value_or(QString()));
    renewFields(writes);
    // The texts go in after the renewal and before the body is built; put in earlier, they would
    // stay behind in the controllers just replaced.
    writes.contactPersonEngineerName().current()->setText(row.name.value_or(QString()));
    writes.contactPersonEngineerPhone().current()->setText(row.phone.value_or(QString()));
    writes.contactPersonEngineerDesc().current()->setText(row.desc.value_or(QString()));
    // Holds 0 until the dialog is open; the remove button reads it at the click, to pass on which
    // dialog has to close along with the question.
    auto route = std::make_shared<int>(0);
    // The question names the contact as it stood in the row when the dialog opened, not as changed
    // in the fields since.
    auto* remove = new TextButtonVeltaro({.text = QStringLiteral("Remove Contact"),
                                          .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                          .onPressed = [guard, w, route, row] {
                                              if (guard)
                                                  showRemove(*w, guard, row.name.value_or(QString()),
                                                             row.phone.value_or(QString()), *route);
                                          },
                                          .icon = QStringLiteral("assets/icons/ic_delete.svg"),
                                          .iconWidth = 18,
                                          .iconOwnColors = true});
    remove->setObjectName(QStringLiteral("contactPersonRemove"));
    // The button has no parent at this point, so nothing else would free it. Null then tells
    // `fieldsBody` to leave its place out.
    if (!offerRemove) {
        delete remove;
        remove = nullptr;
    }
    *route = fieldsDialog(QStringLiteral("Edit Contact Person Engineering"), fieldsBody(writes, remove, look), [guard, w] {
        if (guard) w->fetchLeadContactPersonEngineerListEdit();
    });
    return *route;
}

// The name and phone serve the question's text alone. What gets deleted is the contact chosen
// earlier on the writes object, as `showEdit` does before it offers this question.
int ContactPersonEngineerBox::showRemove(SurveyReportWrites& writes, QObject* owner, const QString& name,
                                         const QString& phone, int editRoute) {
    QPointer<QObject> guard = owner;
    if (!guard) return 0;
    SurveyReportWrites* w = &writes;
    QWidget* body = removalQuestion(QStringLiteral("contactPersonRemove"),
                                    QStringLiteral("Are you sure to remove this contact person engineering?"),
                                    {{name, QStringLiteral("contactPersonRemoveName")},
                                     {phone, QStringLiteral("contactPersonRemovePhone")}});

    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Alert!");
    o.column = body;
    o.stringConfirm = QStringLiteral("Cancel");
    // Closes just the question, so the edit dialog beneath it stays open with its fields as they
    // were.
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Remove Contact");
    o.onCancel = [route, editRoute, guard, w] {
        // The question lies on top and goes first, then the edit dialog, whose contact is about to
        // be deleted. Both close even if the owner is gone; only the request depends on the guard.
        qb::Navigator::instance().popRoute(*route);
        qb::Navigator::instance().popRoute(editRoute);
        if (guard) w->fetchLeadContactPersonEngineerListDelete();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}
