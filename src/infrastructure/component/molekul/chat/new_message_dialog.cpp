/*
 * Builds the contact chooser for a new private chat or for a group's participants, and the dialog
 * around it for the first case. The choice lives in the controller, not in the rows: a tap writes
 * it there, the listener on it calls markChosen, and the rows repaint. New search results or
 * members rebuild the rows, which then take their marks from the controller again. The search
 * field binds to the controller's text controller when the body is made, so freshSearch belongs
 * before that.
 */
#include "infrastructure/component/molekul/chat/new_message_dialog.h"

#include "datalayers/models/contact/list_contact_response.h"
#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "platform/navigator.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kAvatar = 40;
constexpr qreal kRadius = 8;
constexpr int kShadow = 4;

// One contact: picture and name on a white card, or framed in red with a light red fill when
// chosen. A click chooses it.
class ContactRow : public QFrame {
public:
    // The key is what a tap hands back: a user id when one person is chosen, a contact id among
    // participants. Both are kept in the property "userId".
    ContactRow(QString key, bool member, std::function<void(const QString&)> onTap)
        : userId_(std::move(key)), member_(member), onTap_(std::move(onTap)) {
        if (!member_) setCursor(Qt::PointingHandCursor);
        setProperty("userId", userId_);
        setProperty("chosen", false);
        setProperty("member", member_);
    }
    void setChosen(bool chosen) {
        // markChosen calls this on every row at each change, so rows that stay as they are skip
        // the repaint.
        if (property("chosen").toBool() == chosen) return;
        setProperty("chosen", chosen);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A widget can't paint outside itself, so the shadow gets its room inside: 4 at the sides
        // and below, 2 above. A row of 380 by 64 has a card of 372 by 58.
        const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow / 2.0, -kShadow, -kShadow);
        if (property("chosen").toBool()) {
            QColor fill = KitColor::argb(KitColor::brandRed);
            fill.setAlpha(20);
            p.fillPath(KitPaint::roundedPath(card, kRadius), fill);
            p.setPen(QPen(KitColor::argb(KitColor::brandRed), 1));
            // A pen of width 1 is centred on its path; half a pixel inwards keeps the whole line
            // on the card.
            p.drawPath(KitPaint::roundedPath(card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius));
        } else {
            KitPaint::shadow(p, card, kRadius, kShadow, KitColor::withOpacity(KitColor::greyShade, 0.2));
            p.fillPath(KitPaint::roundedPath(card, kRadius), KitColor::argb(member_ ? KitColor::lightGrey : KitColor::white));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the row cancels the tap, and a member's row ignores it.
        if (!member_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_(userId_);
    }

private:
    QString userId_;
    bool member_ = false;
    std::function<void(const QString&)> onTap_;
};

}  // namespace

QString NewMessageBody::contactName(const contact::contact_list::Datum& contact) {
    if (!contact.user) return {};
    const auto& u = *contact.user;
    if (!u.firstName) return u.email.value_or(QString());
    QStringList parts{*u.firstName};
    // Absent parts are skipped, not joined as empty: Ana and Lee without a middle name give "Ana
    // Lee" with one space. Only an absent first name leads to the e-mail, not an empty one.
    if (u.middleName) parts << *u.middleName;
    if (u.lastName) parts << *u.lastName;
    return parts.join(u' ');
}

// Both modes use the same widgets, so the prefix tells them apart: "Body" becomes "newMessageBody"
// or "participantsBody".
QString NewMessageBody::name(const char* part) const {
    return (mode_ == Mode::OnePerson ? QStringLiteral("newMessage") : QStringLiteral("participants")) + QLatin1String(part);
}

NewMessageBody::NewMessageBody(ChatController* controller, Mode mode, QWidget* parent)
    : QWidget(parent), controller_(controller), mode_(mode) {
    setObjectName(name("Body"));
    setFixedSize(kWidth, kHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* search = new InputVeltaroSufix({.controller = controller ? controller->searchContactController : nullptr,
                                          .hint = QStringLiteral("Search form Contact"),
                                          .height = 40,
                                          .width = 350,
                                          .onSearch = [this] {
                                              // The guarded pointer is asked at the click, as the
                                              // controller may have gone since the field was made.
                                              if (controller_) controller_->findContactList();
                                          }});
    search->setObjectName(name("Search"));
    search->editor()->setObjectName(name("SearchEditor"));
    search->searchButton()->setObjectName(name("SearchButton"));
    column->addWidget(search, 0, Qt::AlignLeft);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(name("Contacts"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_ = new QWidget;
    list_->setObjectName(name("ContactList"));
    rowsLayout_ = new QVBoxLayout(list_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    // The stretch keeps a short list at the top and must stay the last item: rebuildRows counts on
    // it when clearing and inserts before it.
    rowsLayout_->addStretch();
    scroll->setWidget(list_);
    column->addWidget(scroll, 1);

    if (controller) {
        // Contacts and members rebuild the rows, because a row's key and member state are fixed
        // when it is made. A changed choice only re-marks the rows in place.
        controller->listContactFiltered.listen(this, [this] { rebuildRows(); });
        controller->selectedUserId.listen(this, [this] { markChosen(); });
        controller->room().selectedContactIds.listen(this, [this] { markChosen(); });
        controller->room().memberUserIds.listen(this, [this] { rebuildRows(); });
    }
    rebuildRows();
}

QList<QFrame*> NewMessageBody::rows() const {
    QList<QFrame*> out;
    // The closing stretch has no widget, so the cast gives null and it is left out.
    for (int i = 0; i < rowsLayout_->count(); ++i)
        if (auto* row = qobject_cast<QFrame*>(rowsLayout_->itemAt(i)->widget())) out << row;
    return out;
}

void NewMessageBody::rebuildRows() {
    // Stops at one item, the stretch. takeAt hands over the item but not its widget, so both are
    // deleted here.
    while (rowsLayout_->count() > 1) {
        QLayoutItem* item = rowsLayout_->takeAt(0);
        // Deleted at once, not later, so a row's tap must not lead to a rebuild while its handler
        // still runs; tap itself only writes the choice.
        delete item->widget();
        delete item;
    }
    if (!controller_) return;
    const auto& contacts = controller_->listContactFiltered();
    int at = 0;
    for (const auto& contact : contacts) {
        const bool participants = mode_ == Mode::Participants;
        // A contact without the id its mode needs gets an empty key.
        const QString key = participants ? contact.id.value_or(QString())
                                         : contact.user ? contact.user->id.value_or(QString()) : QString();
        // Membership is looked up by user id, while the choice among participants goes by contact
        // id. For one person no row counts as a member.
        const bool member =
            participants && controller_->room().memberUserIds().contains(contact.userId.value_or(QString()));
        auto* row = new ContactRow(key, member, [this](const QString& id) { tap(id); });
        row->setObjectName(name("Contact"));
        auto* line = new QHBoxLayout(row);
        // The shadow's room plus the padding of the card: 14 at the sides, 10 above and 12 below,
        // so the content sits 10 and 8 inside the card.
        line->setContentsMargins(kShadow + 10, kShadow / 2 + 8, kShadow + 10, kShadow + 8);
        line->setSpacing(12);
        auto* avatar = new NetworkAvatar(kAvatar);
        avatar->setObjectName(name("ContactPicture"));
        avatar->setCacheGroup(QStringLiteral("Chat"));
        avatar->setUrl(contact.user ? contact.user->picture.value_or(QString()) : QString());
        line->addWidget(avatar);
        auto* shown = new KitLabel(contactName(contact));
        shown->setObjectName(name("ContactName"));
        headingSemi5.copyWith(KitColor::darkText).applyTo(shown);
        line->addWidget(shown, 1);
        rowsLayout_->insertWidget(at++, row);
    }
    // New rows start unchosen, so the marks have to be set again after each rebuild.
    markChosen();
}

void NewMessageBody::tap(const QString& key) {
    if (!controller_) return;
    if (mode_ == Mode::OnePerson) {
        // The new choice replaces the old one; a second tap on the same contact keeps it.
        controller_->selectedUserId = key;
        return;
    }
    ChatRoomState& r = controller_->room();
    // Changed as a copy and assigned whole, so listeners see one change. With a and b chosen, a
    // tap on b leaves a; a tap on c then gives a, c.
    QList<QString> ids = r.selectedContactIds();
    if (ids.contains(key)) ids.removeAll(key);
    else ids.append(key);
    r.selectedContactIds.assign(r.ticket(), std::move(ids));
}

void NewMessageBody::markChosen() {
    if (!controller_) return;
    const QString chosen = controller_->selectedUserId();
    const auto& ids = controller_->room().selectedContactIds();
    for (QFrame* row : rows()) {
        const QString key = row->property("userId").toString();
        // The check for an empty choice matters: a contact without a user has an empty key and
        // would otherwise look chosen while nobody is.
        const bool on = mode_ == Mode::OnePerson ? !chosen.isEmpty() && key == chosen : ids.contains(key);
        // Sound because rebuildRows puts nothing but ContactRows into this layout.
        static_cast<ContactRow*>(row)->setChosen(on);
    }
}

void NewMessageBody::freshSearch(ChatController* c) {
    // The replacement is in place before the old one goes, and deleteLater spares a field that may
    // still hold it in this turn of the event loop.
    TextEditingController* old = c->searchContactController;
    c->searchContactController = new TextEditingController({}, c);
    if (old) old->deleteLater();
}

int NewMessageBody::open(ChatController* controller) {
    // The buttons' callbacks are made before the dialog has a route id, so they share this number,
    // which is filled in once the dialog is shown.
    auto route = std::make_shared<int>(-1);
    QPointer<ChatController> c(controller);
    // The dialog's own route is popped: the generic back step would take a showing snackbar first.
    auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End,
                                               {.titleHeading = QStringLiteral("New Message"),
                                                .column = new NewMessageBody(controller, Mode::OnePerson),
                                                .stringConfirm = QStringLiteral("Cancel"),
                                                .onConfirm = close,
                                                .stringCancel = QStringLiteral("Start Message"),
                                                .onCancel =
                                                    [close, c] {
                                                        // The dialog's two slots are used the other way
                                                        // round: its confirm button reads "Cancel" and only
                                                        // closes, while its cancel slot is "Start Message"
                                                        // and runs this.
                                                        close();
                                                        if (!c) return;
                                                        // Emptied before the request, so the messages of the
                                                        // room left do not stand in the new one.
                                                        c->room().listMessage.clear(c->room().ticket());
                                                        c->fetchAddChatPrivate();
                                                    },
                                                .barrierDismissible = false});
    return *route;
}
