#include "infrastructure/component/molekul/crm/view/attach_picture_frame.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_document_state.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

struct PictureSource {
    QPointer<QObject> owner;
    qb::Rx<QString>* file = nullptr;
    std::function<void(QWidget*)> pick;
};

void fill(DashedFrame* frame, const PictureSource& c, QSize size) {
    QVBoxLayout* body = frame->body();
    while (QLayoutItem* item = body->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString file = c.owner ? (*c.file)() : QString();
    if (!file.isEmpty()) {
        auto* preview = new ZoomablePicture;
        preview->setObjectName(QStringLiteral("uploadPicturePreview"));
        if (size.width() > 0) preview->setFixedSize(size);
        else preview->setFixedHeight(size.height());
        preview->setFile(file);
        body->addWidget(preview, 0, size.width() > 0 ? Qt::AlignHCenter : Qt::Alignment());
        return;
    }
    body->addSpacing(10);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("uploadPictureIcon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_upload_image.svg"), 120, std::nullopt, 2.0));
    body->addWidget(icon, 0, Qt::AlignHCenter);
    body->addSpacing(10);
    auto* pick = new ElevatedVeltaroButton({.text = QStringLiteral("Upload Picture"),
                                            .textStyle = headingSemi5,
                                            .textColor = KitColor::white,
                                            .backgroundColor = KitColor::darkText,
                                            .onPressed = [c, frame] {
                                                if (c.owner && c.pick) c.pick(frame->window());
                                            },
                                            .width = 160,
                                            .height = 40});
    pick->setObjectName(QStringLiteral("uploadPictureButton"));
    body->addWidget(pick, 0, Qt::AlignHCenter);
    body->addSpacing(10);
}

}  // namespace

DashedFrame* attachPictureFrame(QObject* owner, qb::Rx<QString>& file, std::function<void(QWidget*)> pick,
                                QSize preview) {
    const PictureSource c{owner, &file, std::move(pick)};
    auto* frame = new DashedFrame;
    fill(frame, c, preview);
    if (owner) file.listen(frame, [frame, c, preview] { fill(frame, c, preview); });
    return frame;
}

DashedFrame* attachPictureFrame(CrmController* controller, QSize preview) {
    static qb::Rx<QString> none;
    if (!controller) return attachPictureFrame(nullptr, none, {}, preview);
    QPointer<CrmController> c(controller);
    return attachPictureFrame(controller, controller->documents().imageFile,
                              [c](QWidget* window) {
                                  if (c) c->pickImageSinglePhoto(window);
                              },
                              preview);
}
