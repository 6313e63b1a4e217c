/*
 * Builds the bodies of four chat dialogs and opens each through the kit's confirmation dialog,
 * handing back the route id. Small helpers at the top make labels, pictures and person rows that
 * the bodies share. Two bodies are widgets that listen to a controller value and refill themselves
 * when it changes; the message info is built once, as it stands at opening. Button callbacks are
 * made before the route id is known, so they read it later through a shared integer. Controller
 * and pane are held weakly, because a dialog may still be on screen when they are gone.
 */
#include "infrastructure/component/molekul/chat/chat_room_dialogs.h"

#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "infrastructure/component/atom/tap/tap_area.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/video/video_view.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/extentions/open_file.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/chat/chat_view.h"
#include "infrastructure/component/molekul/chat/new_message_dialog.h"
#include "platform/navigator.h"
#include "platform/player.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <memory>

namespace {

// The label comes back without a parent; the layout it is added to hands it to the widget that
// owns that layout.
QLabel* label(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

QLabel* picture(const QString& asset, int width, const char* name) {
    auto* l = new KitLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(Assets::svg(asset, width, std::nullopt, 2.0));
    // The pixmap no longer tells which file it was drawn from, so the asset path is kept as a
    // property on the label.
    l->setProperty("asset", asset);
    return l;
}

// One person: the 40 by 40 circle picture and the display name.
QWidget* personRow(const QString& pictureUrl, const QString& name, const char* objectName) {
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(objectName));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 4, 4, 4);
    line->setSpacing(12);
    auto* avatar = new NetworkAvatar(40);
    avatar->setCacheGroup(QStringLiteral("Chat"));
    avatar->setUrl(pictureUrl);
    line->addWidget(avatar);
    // Stretch 1 gives the name the width left over by the avatar, so names line up at the left
    // whatever their length.
    line->addWidget(label(name, headingSemi5.copyWith(KitColor::darkText), "chatPersonName"), 1);
    return row;
}

// Serves readers as well as members, as both carry an optional `user`. An entry without a user
// still yields a row, with an empty name and an empty picture address, so the number of rows
// matches the number of entries.
template <class Member>
QWidget* memberRow(const Member& m, const char* objectName) {
    const QString url = m.user ? m.user->picture.value_or(QString()) : QString();
    return personRow(url, m.user ? ChatRoomDialogs::displayName(*m.user) : QString(), objectName);
}

void clear(QLayout* box) {
    // Taking the item at 0 moves the rest up, so the loop ends when the layout is empty. A stretch
    // item has no widget, and deleting null does nothing.
    while (QLayoutItem* item = box->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// Closes the dialog's own route: the generic back step would take a showing snackbar first.
std::function<void()> closer(const std::shared_ptr<int>& route) {
    // The integer is read when the closure runs, not when it is made. The caller stores the route
    // id there after the dialog has opened; until then it holds -1.
    return [route] { qb::Navigator::instance().popRoute(*route); };
}

// ---- "Groups Info" ----

class GroupsInfoBody : public QWidget {
public:
    // Icon, title and the administrator's card are read once at opening; the count and the rows
    // follow `listMember` through rebuild().
    explicit GroupsInfoBody(ChatController* c) : c_(c) {
        setObjectName(QStringLiteral("groupsInfoBody"));
        setFixedWidth(400);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        const ChatRoomState& r = c->room();
        column->addWidget(picture(ChatView::groupIcon(r.iconChat()), 60, "groupsInfoIcon"), 0, Qt::AlignHCenter);
        column->addWidget(label(r.titleChat(), headingB3.copyWith(KitColor::darkText), "groupsInfoTitle"), 0,
                          Qt::AlignHCenter);
        count_ = label(QString(), regular5.copyWith(KitColor::grey), "groupsInfoCount");
        column->addWidget(count_, 0, Qt::AlignHCenter);
        if (c->userRole() == QLatin1String("Administrator")) {
            // The tap may come after the controller is destroyed; the guarded pointer is null by
            // then and the tap does nothing.
            QPointer<ChatController> guard(c);
            // The participants dialog opens without closing this one, so members added there can
            // show up here through the `listMember` listener.
            auto* inner = new TapArea([guard] {
                if (guard) ChatRoomDialogs::participants(guard);
            });
            inner->setObjectName(QStringLiteral("groupsInfoAddParticipants"));
            auto* row = new QHBoxLayout(inner);
            row->setContentsMargins(12, 8, 12, 8);
            row->addWidget(picture(QStringLiteral("assets/icons/ic_chataddperson.svg"), 24, "groupsInfoAddIcon"));
            row->addWidget(label(QStringLiteral("Add participants"), headingSemi5.copyWith(KitColor::darkText), "groupsInfoAddText"), 1);
            column->addWidget(new CardVeltaro({.child = inner}));
        }
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("groupsInfoMembers"));
        scroll->setFixedHeight(200);
        scroll->setFrameShape(QFrame::NoFrame);
        // The rows are added after the widget is handed to the scroll area and change later on;
        // with this flag the area keeps resizing the inner widget to its contents and to its own
        // width.
        scroll->setWidgetResizable(true);
        auto* list = new QWidget;
        members_ = new QVBoxLayout(list);
        members_->setContentsMargins(0, 0, 0, 0);
        members_->setSpacing(2);
        scroll->setWidget(list);
        column->addWidget(scroll);
        c->room().listMember.listen(this, [this] { rebuild(); });
        // The listener is there for later changes; this direct call fills the count and rows for
        // the first showing. It has to come after `count_` and `members_` are set, as rebuild()
        // uses both unchecked.
        rebuild();
    }

private:
    void rebuild() {
        if (!c_) return;
        count_->setText(ChatRoomDialogs::membersText(c_->room().listMember.size()));
        // Clearing also takes out the stretch added by the previous run, so there is one stretch,
        // at the end, after every rebuild.
        clear(members_);
        for (const auto& m : c_->room().listMember()) members_->addWidget(memberRow(m, "groupsInfoMember"));
        // Takes up the spare height, so a short list stays at the top of the 200 pixel area
        // instead of spreading out.
        members_->addStretch(1);
    }

    QPointer<ChatController> c_;
    // Plain pointers are enough here: both objects are made in the constructor and belong to this
    // widget's own tree.
    QLabel* count_ = nullptr;
    QVBoxLayout* members_ = nullptr;
};

// ---- "Info Message" ----

QWidget* infoBody(ChatController* c, int position) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("infoMessageBody"));
    body->setMinimumWidth(360);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // A position outside the list, which includes any position in an empty list, gives an empty
    // body instead of an out-of-range read.
    if (position < 0 || position >= c->room().listMessage.size()) return body;
    const auto& message = c->room().listMessage.at(position);
    const QString me = c->idUser();
    auto heading = [column](const QString& text) {
        column->addWidget(label(text, headingB4.copyWith(KitColor::darkText), "infoMessageHeading"));
    };
    // Readers are gathered before anything is added, for two reasons: the heading appears only
    // when there is a row to go under it, and the ids are needed below to find who has not read
    // yet.
    QSet<QString> readers;
    QList<QWidget*> readerRows;
    for (const auto& r : message.readBy) {
        const QString id = r.userId.value_or(QString());
        // The signed-in user is left out of the readers, so a message read by nobody else counts
        // as unread.
        if (id == me) continue;
        readers.insert(id);
        readerRows << memberRow(r, "infoMessageReader");
    }
    if (!readerRows.isEmpty()) {
        heading(QStringLiteral("Read Message"));
        for (QWidget* row : readerRows) column->addWidget(row);
    }
    // A private room has one other person, whose picture and name are taken from the room's own
    // icon and title. The row appears only when no other reader was found.
    if (c->room().typeChat() == ChatController::kPrivate) {
        if (readerRows.isEmpty()) {
            heading(QStringLiteral("Sent Message"));
            column->addWidget(personRow(c->room().iconChat(), c->room().titleChat(), "infoMessageUnread"));
        }
    } else {
        // In other rooms the unread ones are the members minus the readers and oneself. With
        // members A, B, C and me, and a message read by A and me, "Read Message" lists A and "Sent
        // Message" lists B and C.
        QList<QWidget*> unread;
        for (const auto& m : c->room().listMember()) {
            const QString id = m.userId.value_or(QString());
            if (id == me || readers.contains(id)) continue;
            unread << memberRow(m, "infoMessageUnread");
        }
        // When everybody else has read the message there is no second heading.
        if (!unread.isEmpty()) {
            heading(QStringLiteral("Sent Message"));
            for (QWidget* row : unread) column->addWidget(row);
        }
    }
    return body;
}

// ---- "Attach File" ----

class AttachBody : public QWidget {
public:
    AttachBody(ChatController* c, ChatView* pane) : c_(c), pane_(pane) {
        setObjectName(QStringLiteral("attachFileBody"));
        setFixedWidth(380);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 12);
        column->setSpacing(16);
        frame_ = new DashedFrame;
        frame_->setObjectName(QStringLiteral("attachFileFrame"));
        frame_->setFixedSize(380, 380);
        column->addWidget(frame_);
        // The field works on the controller's own message text controller, so the description
        // lives there and not in this dialog.
        auto* description = new InputVeltaroText({.controller = c->messageController,
                                                  .hideLabel = true,
                                                  .hint = QStringLiteral("Write description here..."),
                                                  .width = 0,
                                                  .optional = true});
        description->setObjectName(QStringLiteral("attachFileDescription"));
        column->addWidget(description);
        // Picking a file changes `pickedFile`, which swaps the frame's content from the upload
        // button to a preview while the dialog stays open.
        c->pickedFile.listen(this, [this] { rebuild(); });
        rebuild();
    }

private:
    void rebuild() {
        if (!c_) return;
        QVBoxLayout* v = frame_->body();
        clear(v);
        const auto file = c_->pickedFile();
        if (!file) {
            v->addStretch(1);
            v->addWidget(picture(QStringLiteral("assets/icons/ic_upload_image.svg"), 80, "attachFileUploadImage"), 0, Qt::AlignHCenter);
            QPointer<ChatController> guard(c_);
            // The picker wants a parent window; if this body is gone when the press is handled,
            // null is passed instead of a dangling pointer.
            QPointer<QWidget> self(this);
            auto* upload = new ElevatedVeltaroButton({.text = QStringLiteral("Upload File"),
                                                      .textStyle = headingSemi5,
                                                      .textColor = KitColor::white,
                                                      .backgroundColor = KitColor::brandRed,
                                                      .onPressed =
                                                          [guard, self] {
                                                              if (guard) guard->pickImageFile(self ? self->window() : nullptr);
                                                          },
                                                      .width = 160});
            upload->setObjectName(QStringLiteral("attachFileUpload"));
            v->addWidget(upload, 0, Qt::AlignHCenter);
            v->addStretch(1);
            return;
        }
        // A copy of its own, so that the "Open Document" callback below keeps the path this
        // preview was built for.
        const QString path = *file;
        // The tests run in order: picture first, then video, and whatever matches neither is shown
        // as a document with its path and an open button.
        if (isImageFile(path)) {
            auto* shown = new ZoomablePicture;
            shown->setObjectName(QStringLiteral("attachFilePicture"));
            shown->setFixedHeight(200);
            shown->setFile(path);
            v->addStretch(1);
            v->addWidget(shown);
            v->addStretch(1);
            return;
        }
        if (isVideoFile(path)) {
            // The player comes from the chat pane, which is also where attachFile() finds it to
            // pause on closing. Without a pane the view is made with no player.
            auto* video = new VideoView(pane_ ? pane_->previewPlayer(path) : nullptr);
            video->setObjectName(QStringLiteral("attachFileVideo"));
            video->setFixedSize(320, 320);
            v->addWidget(video, 0, Qt::AlignCenter);
            return;
        }
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(picture(QStringLiteral("assets/icons/ic_chatdocument.svg"), 60, "attachFileDocumentIcon"));
        auto* right = new QVBoxLayout;
        QLabel* where = label(path, regular6.copyWith(KitColor::darkText), "attachFilePath");
        where->setFixedWidth(120);
        where->setWordWrap(true);
        right->addWidget(where);
        auto* open = new ElevatedVeltaroButton({.text = QStringLiteral("Open Document"),
                                                .textStyle = headingSemi6,
                                                .textColor = KitColor::darkText,
                                                .onPressed = [path] { _openFile(path); },
                                                .width = 150,
                                                .height = 30});
        open->setObjectName(QStringLiteral("attachFileOpenDocument"));
        right->addWidget(open);
        row->addLayout(right);
        // The stretches above and below centre the row vertically.
        v->addStretch(1);
        v->addLayout(row);
        // Must follow addLayout(): the alignment is set on an item already in the layout, and a
        // row not yet added would not be found.
        v->setAlignment(row, Qt::AlignHCenter);
        v->addStretch(1);
    }

    QPointer<ChatController> c_;
    QPointer<ChatView> pane_;
    DashedFrame* frame_ = nullptr;
};

}  // namespace

// The dialog has no callbacks of its own, so the route id is returned directly, without the shared
// integer used in the two dialogs with buttons.
int ChatRoomDialogs::groupsInfo(ChatController* c) {
    return DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, {.titleHeading = QStringLiteral("Groups Info"),
                                                                         .column = new GroupsInfoBody(c),
                                                                         .hide = false});
}

int ChatRoomDialogs::participants(ChatController* c) {
    // The contacts are requested and the search is reset before the body is created below, so the
    // body starts from a fresh search.
    c->fetchListContact();
    NewMessageBody::freshSearch(c);
    auto route = std::make_shared<int>(-1);
    QPointer<ChatController> guard(c);
    // The kit's two button slots are used the other way round here: the confirm slot carries
    // "Cancel" and just closes, while the cancel slot carries "Add participants" and does the
    // work.
    const auto close = closer(route);
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End,
                                               {.titleHeading = QStringLiteral("Participants"),
                                                .column = new NewMessageBody(c, NewMessageBody::Mode::Participants),
                                                .stringConfirm = QStringLiteral("Cancel"),
                                                .onConfirm = close,
                                                .stringCancel = QStringLiteral("Add participants"),
                                                .onCancel =
                                                    [close, guard] {
                                                        // The dialog closes first and does not wait for the
                                                        // outcome of adding the members.
                                                        close();
                                                        if (guard) guard->fetchAddMemberGroups();
                                                    }});
    return *route;
}

// An invalid position still opens the dialog, with nothing under its title.
int ChatRoomDialogs::infoMessage(ChatController* c, int position) {
    return DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, {.titleHeading = QStringLiteral("Info Message"),
                                                                         .column = infoBody(c, position),
                                                                         .hide = false});
}

int ChatRoomDialogs::attachFile(ChatController* c, ChatView* pane) {
    auto route = std::make_shared<int>(-1);
    QPointer<ChatController> guard(c);
    // The pane can be destroyed while the dialog is open, so the closing callback checks it before
    // reaching for its player.
    QPointer<ChatView> owner(pane);
    const auto close = closer(route);
    // Chosen at opening: a file still pending is one whose send failed.
    const bool pending = c->pickedFile().has_value();
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                               {.titleHeading = QStringLiteral("Attach File"),
                                                .centerTitleHeading = true,
                                                .column = new AttachBody(c, pane),
                                                .stringConfirm = pending ? QStringLiteral("Delete") : QStringLiteral("Cancel"),
                                                .onConfirm =
                                                    [close, guard] {
                                                        // "Delete" and "Cancel" share this action: either
                                                        // label drops the picked file, so the next opening
                                                        // starts at the upload button.
                                                        if (guard) guard->pickedFile = std::nullopt;
                                                        close();
                                                    },
                                                .stringCancel = QStringLiteral("Sent Message"),
                                                .onCancel =
                                                    [close, guard] {
                                                        // As with the participants, the acting button sits
                                                        // in the cancel slot. The picked file is left in
                                                        // place here, since sendFile() gets nothing but the
                                                        // controller to work from.
                                                        close();
                                                        if (guard) ChatView::sendFile(guard);
                                                    }},
                                               [owner] {
                                                   // Nothing plays on from a closed preview.
                                                   if (owner && owner->player()) owner->player()->pause();
                                               });
    return *route;
}
