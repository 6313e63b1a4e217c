/*
 * Opens the list's dialogs and hands their outcome to the host's gridWork. The input fields are
 * bound to state owned by the host, so the typed name, the description and the picked picture are
 * not passed along as arguments; only ids are. A dialog's route number is known only once it is
 * open, while its buttons are set up before that, so the handlers share an int that is filled in
 * afterwards. In the add and upload dialogs "Save" sits in the slot named cancel.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_dialogs.h"

#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/attach_picture_frame.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/grid_connection_host.h"
#include "presentation/crm/controllers/grid_work.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

QLabel* gridLabel(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

// Closes one dialog by its route number, not whatever happens to be on top.
void pop(int route) {
    qb::Navigator::instance().popRoute(route);
}

}  // namespace

// Returns 0 without opening anything when there is no host.
int GridConnectionDialogs::showAdd(GridConnectionHost* controller) {
    GridHostRef c = controller;
    if (!c) return 0;
    // The handler below copies this pointer while it still holds 0. If the dialog then opens as
    // route 12, the assignment after it stores 12, and a later click reads 12 through the same
    // pointer. A plain int captured by value would stay 0.
    auto route = std::make_shared<int>(0);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("addConnectionBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    // Typing goes straight into the host's connectionName, which is why submitConnectionAdd gets
    // no text.
    auto* name = new InputVeltaroText({.controller = c->gridConnections().connectionName.current(),
                                       .label = QStringLiteral("Connection Name"),
                                       .width = 300});
    name->setObjectName(QStringLiteral("connectionNameField"));
    v->addWidget(name);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Add Connection");
    o.column = body;
    o.stringCancel = QStringLiteral("Save");
    // Runs on "Save". The dialog closes first, even if the host has gone in the meantime; the
    // submit is then skipped.
    o.onCancel = [route, c] {
        pop(*route);
        if (c) c->gridWork().submitConnectionAdd();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}

// Only builds the question and the handler; gridparts::deleteAlert opens the dialog and closes it.
// Returns 0 when there is no host.
int GridConnectionDialogs::showDelete(GridConnectionHost* controller, const QString& connectionId, const QString& name) {
    GridHostRef c = controller;
    if (!c) return 0;
    // Closes at once; the list reloads when the delete is through.
    return gridparts::deleteAlert(QStringLiteral("Are you sure want to delete ") + name + QStringLiteral(" ?"),
                                  [c, connectionId] {
                                      if (c) c->gridWork().fetchConnectionDelete(connectionId);
                                  });
}

// Also works without a host: the frame is then made without a picture source and the description
// field without a text controller. The returned widget has no parent, so the caller has to place
// it.
QWidget* GridConnectionDialogs::uploadBody(GridConnectionHost* controller) {
    GridHostRef c = controller;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("uploadPictureBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addWidget(gridLabel(QStringLiteral("Attach File"), headingSemi5.copyWith(KitColor::darkText), "attachFileHeading"));
    DashedFrame* frame =
        c ? attachPictureFrame(c->gridHostObject(), c->connectionPicture(),
                               [c](QWidget* window) {
                                   if (c) c->pickConnectionPicture(window);
                               },
                               QSize(0, 200))
          : attachPictureFrame(nullptr, QSize(0, 200));
    frame->setObjectName(QStringLiteral("uploadPictureFrame"));
    frame->setMinimumWidth(500);
    frame->setMinimumHeight(220);
    v->addWidget(frame);
    v->addWidget(gridLabel(QStringLiteral("Description"), headingSemi5.copyWith(KitColor::darkText), "descriptionHeading"));
    auto* desc = new InputVeltaroText({.controller = c ? c->connectionPictureDesc().current() : nullptr,
                                       .label = QStringLiteral("Description"),
                                       // The "Description" heading above already names it.
                                       .hideLabel = true,
                                       .hint = QStringLiteral("Write description here..."),
                                       .width = 500,
                                       .keyboardType = KeyboardType::Multiline,
                                       .minLines = 3,
                                       .maxLines = 5,
                                       .optional = true});
    desc->setObjectName(QStringLiteral("uploadDescriptionField"));
    v->addWidget(desc);
    return body;
}

int GridConnectionDialogs::showUpload(GridConnectionHost* controller, const QString& connectionId,
                                      const QString& oldPictureId) {
    GridHostRef c = controller;
    if (!c) return 0;
    // Comes before uploadBody, which binds the frame and the field to the host's picture and
    // description state.
    c->gridWork().openConnectionUpload();
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Upload Picture Grid Connection");
    o.column = uploadBody(c);
    o.stringConfirm = QStringLiteral("Cancel");
    // Runs on "Cancel". It empties the host's picked picture, so an abandoned choice is not left
    // there after the dialog closes.
    o.onConfirm = [route, c] {
        if (c) c->connectionPicture() = QString();
        pop(*route);
    };
    o.stringCancel = QStringLiteral("Save");
    // Runs on "Save" with both ids copied, so it does not need the card that opened the dialog.
    o.onCancel = [route, c, connectionId, oldPictureId] {
        pop(*route);
        if (!c) return;
        // The old id chooses the request: an empty one saves a new picture for the connection,
        // while "p7" would replace picture p7.
        if (oldPictureId.isEmpty())
            c->gridWork().fetchSaveImageConnection(connectionId);
        else
            c->gridWork().fetchChangeImageConnection(connectionId, oldPictureId);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}
