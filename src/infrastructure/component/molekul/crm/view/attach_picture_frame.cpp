/*
 * Builds the dashed upload frame and keeps its content in step with a picked-file slot.
 * attachFileFrame moves the options into a shared copy, fills the frame once and refills it on
 * each change of the slot. fillAttachFrame does the filling: a preview when a path is held, else
 * the idle mark over the pick button. The picture forms only assemble options and hand them on.
 */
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
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

void fillAttachFrame(DashedFrame* frame, const AttachFileFrame& o) {
    QVBoxLayout* body = frame->body();
    // takeAt gives up the layout item but not its widget, so both are deleted; a spacing has no
    // widget, and deleting null does nothing.
    while (QLayoutItem* item = body->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The owner is tested first because `file` is a plain pointer that may have gone with it.
    // `file` wins over `picked`, and with neither the slot counts as empty.
    const QString file = !o.owner ? QString() : o.file ? (*o.file)() : o.picked ? o.picked() : QString();
    if (!file.isEmpty()) {
        // Without a preview function a picked file leaves the frame empty, pick button included.
        if (!o.preview) return;
        QWidget* shown = o.preview(file);
        // A preview of a fixed width is centred; one without fills the frame.
        const bool fixedWidth = shown->maximumWidth() < QWIDGETSIZE_MAX;
        body->addWidget(shown, 0, fixedWidth ? Qt::AlignHCenter : Qt::Alignment());
        return;
    }
    body->addSpacing(10);
    if (o.idleMark) body->addWidget(o.idleMark(), 0, Qt::AlignHCenter);
    body->addSpacing(10);
    auto pick = o.pick;
    auto* button = new ElevatedVeltaroButton({.text = o.pickText,
                                              .textStyle = headingSemi5,
                                              .textColor = KitColor::white,
                                              .backgroundColor = KitColor::darkText,
                                              .onPressed = [pick, frame] {
                                                  // The window is looked up at the press, so a frame
                                                  // placed into its window after being built still
                                                  // passes the right one.
                                                  if (pick) pick(frame->window());
                                              },
                                              .width = o.pickWidth,
                                              .height = 40});
    button->setObjectName(o.pickName);
    body->addWidget(button, 0, Qt::AlignHCenter);
    body->addSpacing(10);
}

}  // namespace

DashedFrame* attachFileFrame(AttachFileFrame options) {
    auto* frame = new DashedFrame({.color = options.lineColor});
    // The listeners run long after this function returns, so they share ownership of the options.
    // The line colour is read above, before the move.
    auto o = std::make_shared<AttachFileFrame>(std::move(options));
    fillAttachFrame(frame, *o);
    if (o->owner && o->file)
        o->file->listen(frame, [frame, o] { fillAttachFrame(frame, *o); });
    else if (o->owner && o->pickedChanged)
        QObject::connect(o->pickedChanged, &qb::RxSignal::changed, frame, [frame, o] { fillAttachFrame(frame, *o); });
    return frame;
}

AttachFileFrame attachPictureParts(QSize size, int markWidth) {
    return {.idleMark =
                [markWidth] {
                    // A factory rather than a widget: each refill deletes the old mark, so the
                    // next idle state needs a new one.
                    auto* icon = new KitLabel;
                    icon->setObjectName(QStringLiteral("uploadPictureIcon"));
                    icon->setAlignment(Qt::AlignCenter);
                    icon->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_upload_image.svg"), markWidth,
                                                std::nullopt, 2.0));
                    return icon;
                },
            .pickText = QStringLiteral("Upload Picture"),
            .pickName = QStringLiteral("uploadPictureButton"),
            .pickWidth = 160,
            .preview = [size](const QString& path) -> QWidget* {
                auto* preview = new ZoomablePicture;
                preview->setObjectName(QStringLiteral("uploadPicturePreview"));
                // A size of 300 by 200 caps the width at 300, so fillAttachFrame centres the
                // preview; 0 by 200 fixes only the height and leaves the width to the frame.
                if (size.width() > 0) preview->setFixedSize(size);
                else preview->setFixedHeight(size.height());
                preview->setFile(path);
                return preview;
            }};
}

DashedFrame* attachPictureFrame(QObject* owner, qb::Rx<QString>& file, std::function<void(QWidget*)> pick,
                                QSize size) {
    AttachFileFrame o = attachPictureParts(size);
    o.file = owner ? &file : nullptr;
    o.owner = owner;
    o.pick = std::move(pick);
    return attachFileFrame(std::move(o));
}

DashedFrame* attachPictureFrame(CrmController* controller, QSize size) {
    // The general form takes its slot by reference, so a null controller needs something to bind
    // to. It is not read, since a null owner drops it.
    static qb::Rx<QString> none;
    if (!controller) return attachPictureFrame(nullptr, none, {}, size);
    QPointer<CrmController> c(controller);
    return attachPictureFrame(controller, controller->documents().imageFile,
                              [c](QWidget* window) {
                                  if (c) c->pickImageSinglePhoto(window);
                              },
                              size);
}
