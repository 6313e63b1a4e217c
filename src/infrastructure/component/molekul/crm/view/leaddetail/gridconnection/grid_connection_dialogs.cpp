#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_dialogs.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

QLabel* label(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new QLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

void pop(int route) {
    qb::Navigator::instance().popRoute(route);
}

// What the dashed frame holds: the pick button, or the picked picture.
void fillFrame(DashedFrame* frame, QPointer<CrmController> c) {
    gridparts::clearLayout(frame->body());
    const QString file = c ? c->documents().imageFile() : QString();
    if (file.isEmpty()) {
        auto* icon = new QLabel;
        icon->setObjectName(QStringLiteral("uploadPictureIcon"));
        icon->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_upload_image.svg"), 120, std::nullopt, 2.0));
        icon->setAlignment(Qt::AlignCenter);
        frame->body()->addWidget(icon, 0, Qt::AlignHCenter);
        auto* pick = new ElevatedVeltaroButton({.text = QStringLiteral("Upload Picture"),
                                                .textStyle = headingSemi5,
                                                .textColor = KitColor::white,
                                                .backgroundColor = KitColor::darkText,
                                                .onPressed = [c, frame] {
                                                    if (c) c->pickImageSinglePhoto(frame->window());
                                                },
                                                .width = 160,
                                                .height = 40});
        pick->setObjectName(QStringLiteral("uploadPictureButton"));
        frame->body()->addWidget(pick, 0, Qt::AlignHCenter);
        return;
    }
    auto* preview = new ZoomablePicture;
    preview->setObjectName(QStringLiteral("uploadPicturePreview"));
    preview->setFixedHeight(200);
    preview->setFile(file);
    frame->body()->addWidget(preview);
}

}  // namespace

int GridConnectionDialogs::showAdd(CrmController* controller) {
    QPointer<CrmController> c = controller;
    if (!c) return 0;
    auto route = std::make_shared<int>(0);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("addConnectionBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    auto* name = new InputVeltaroText({.controller = c->grid().connectionName.current(),
                                       .label = QStringLiteral("Connection Name"),
                                       .width = 300});
    name->setObjectName(QStringLiteral("connectionNameField"));
    v->addWidget(name);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Add Connection");
    o.column = body;
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, c] {
        pop(*route);
        if (c) c->submitConnectionAdd();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}

int GridConnectionDialogs::showDelete(CrmController* controller, const QString& connectionId, const QString& name) {
    QPointer<CrmController> c = controller;
    if (!c) return 0;
    // Closes at once; the list reloads when the delete is through.
    return gridparts::deleteAlert(QStringLiteral("Are you sure want to delete ") + name + QStringLiteral(" ?"),
                                  [c, connectionId] {
                                      if (c) c->fetchConnectionDelete(connectionId);
                                  });
}

QWidget* GridConnectionDialogs::uploadBody(CrmController* controller) {
    QPointer<CrmController> c = controller;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("uploadPictureBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addWidget(label(QStringLiteral("Attach File"), headingSemi5.copyWith(KitColor::darkText), "attachFileHeading"));
    auto* frame = new DashedFrame;
    frame->setObjectName(QStringLiteral("uploadPictureFrame"));
    frame->setMinimumWidth(500);
    frame->setMinimumHeight(220);
    v->addWidget(frame);
    fillFrame(frame, c);
    if (c) c->documents().imageFile.listen(frame, [frame, c] { fillFrame(frame, c); });
    v->addWidget(label(QStringLiteral("Description"), headingSemi5.copyWith(KitColor::darkText), "descriptionHeading"));
    auto* desc = new InputVeltaroText({.controller = c ? c->grid().descUploadSurvey.current() : nullptr,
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

int GridConnectionDialogs::showUpload(CrmController* controller, const QString& connectionId,
                                      const QString& oldPictureId) {
    QPointer<CrmController> c = controller;
    if (!c) return 0;
    c->openConnectionUpload();
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Upload Picture Grid Connection");
    o.column = uploadBody(c);
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route, c] {
        if (c) c->documents().imageFile = QString();
        pop(*route);
    };
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, c, connectionId, oldPictureId] {
        pop(*route);
        if (!c) return;
        if (oldPictureId.isEmpty())
            c->fetchSaveImageConnection(connectionId);
        else
            c->fetchChangeImageConnection(connectionId, oldPictureId);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}
