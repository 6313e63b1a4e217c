/*
 * Shows the first cover of the open record, or a placeholder, above the buttons that upload,
 * replace or remove it. The column is thrown away and built again whenever the controller's list
 * of covers changes. The buttons start static coroutines that hold only a guarded controller
 * pointer, so a request can outlive the widgets that started it. Each coroutine ends by reloading
 * the record, provided the one it began with is still open.
 */
#include "infrastructure/component/molekul/crm/view/printreport/cover_print_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "infrastructure/component/molekul/crm/view/printreport/cover_attach_file_area.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kCoverSide = 300;

// Gives an empty string both when there is no cover and when the first cover has no id. `save`
// relies on this to skip deleting an old cover.
QString firstCoverId(const CrmController& c) {
    const auto& covers = c.detail().coverImages();
    return covers.isEmpty() ? QString() : covers.first().id.value_or(QString());
}

}  // namespace

CoverPrintView::CoverPrintView(CrmController& controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CoverPrintView"));
    column_ = new QVBoxLayout(this);
    column_->setAlignment(Qt::AlignCenter);
    rebuild();
    controller.detail().coverImages.listen(this, [this] { rebuild(); });
}

// Empties the column before filling it again. `takeAt` hands each item over to the caller, and
// deleting a layout does not delete the widgets it arranged, so the button row is emptied first.
// Only one level of nesting is handled: a layout placed inside that row would leave its widgets
// behind. For spacers and layouts `widget()` is null, and deleting null does nothing.
void CoverPrintView::rebuild() {
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (QLayout* l = item->layout()) {
            while (QLayoutItem* inner = l->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    const auto& covers = controller_.detail().coverImages();
    // Decides three things below: picture or placeholder, the label of the upload button, and
    // whether "Remove" exists at all.
    const bool hasCover = !covers.isEmpty();
    auto* inner = new QWidget;
    auto* box = new QVBoxLayout(inner);
    box->setContentsMargins(20, 20, 20, 20);
    if (hasCover) {
        auto* picture = new NetworkPicture;
        picture->setObjectName(QStringLiteral("coverPicture"));
        picture->setFixedSize(kCoverSide, kCoverSide);
        picture->setUrl(covers.first().image.value_or(QString()));
        box->addWidget(picture);
    } else {
        auto* placeholder = new KitLabel;
        placeholder->setObjectName(QStringLiteral("coverPlaceholder"));
        placeholder->setFixedSize(kCoverSide, kCoverSide);
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setPixmap(Assets::svgFit(QStringLiteral("assets/icons/ic_no_imagesurvey.svg"), kCoverSide,
                                              kCoverSide, std::nullopt, 2.0));
        box->addWidget(placeholder);
    }
    auto* card = new CardVeltaro({.child = inner});
    card->setObjectName(QStringLiteral("coverCard"));
    column_->addWidget(card, 0, Qt::AlignHCenter);
    column_->addSpacing(20);

    // The button handlers capture this guarded pointer and not the view. The static functions they
    // call therefore do not depend on the view, which may be gone before a request finishes.
    QPointer<CrmController> c(&controller_);
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    row->addStretch();
    auto* upload = new ElevatedVeltaroButton({.text = hasCover ? QStringLiteral("Upload new cover") : QStringLiteral("Upload"),
                                              .textStyle = headingSemi5,
                                              .textColor = KitColor::white,
                                              .backgroundColor = KitColor::brandRed,
                                              .onPressed = [c] {
                                                  if (c) openDialog(c);
                                              },
                                              .width = 180,
                                              .height = 48});
    upload->setObjectName(QStringLiteral("coverUpload"));
    row->addWidget(upload);
    if (hasCover) {
        auto* removeButton = new OutlinedVeltaroButton({.text = QStringLiteral("Remove"),
                                                        .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                                        .borderColor = KitColor::brandRed,
                                                        .onPressed = [c] {
                                                            if (c) remove(c);
                                                        },
                                                        .width = 180,
                                                        .height = 48});
        removeButton->setObjectName(QStringLiteral("coverRemove"));
        row->addWidget(removeButton);
    }
    row->addStretch();
    column_->addLayout(row);
}

// The guarded pointer is kept in the coroutine and tested again after the wait, because the
// controller can be destroyed while the request runs. The ticket is taken before the wait, so that
// opening another record in the meantime ends the coroutine without a reload.
QCoro::Task<> CoverPrintView::remove(CrmController* controller) {
    QPointer<CrmController> c(controller);
    if (!c) co_return;
    // The cover removed is the open record's; its reload is only for that record.
    const qb::RecordTicket life = c->detail().ticket();
    // Read before the wait, so the request names the cover that was first when the removal began,
    // whatever the list holds later.
    const QString id = firstCoverId(*c);
    co_await c->fetchDeleteImageProject(id);
    if (!c || !life.lives()) co_return;
    co_await c->reloadOpenRecord();  // unguarded: the record's reload, the last step
}

// Uploads first and deletes second, so a refused upload never costs the record its present cover.
// With cover A stored and a new file picked, `oldId` is A; if the upload succeeds, A is deleted
// and the record reloaded. If it fails, A stays and the reload still runs. A record without a
// cover skips the deletion.
QCoro::Task<> CoverPrintView::save(CrmController* controller) {
    QPointer<CrmController> c(controller);
    // Without a picked file there is nothing to upload, and the cover stays.
    if (!c || c->documents().imageFile().isEmpty()) co_return;
    const qb::RecordTicket life = c->detail().ticket();
    // Must be read before the upload: once the new cover is stored, the first entry of the list
    // need no longer be the old one.
    const QString oldId = firstCoverId(*c);
    const bool uploaded = co_await c->fetchAddImageProjectSingle(  // unguarded: the upload's own outcome, then its old cover's removal
        QStringLiteral("Cover"), QStringLiteral("Cover"), QStringLiteral("Cover"));
    // The old cover goes only once its successor is stored, even when another record is open now;
    // a refused deletion shows nothing.
    if (!c) co_return;
    if (uploaded && !oldId.isEmpty()) {
        co_await c->fetchDeleteImageProject(oldId);  // unguarded: the old cover's removal, its own outcome
        if (!c) co_return;
    }
    // Tested only here and not before the deletion: replacing the cover is finished for the record
    // it began with, while the reload would act on whichever record is open now.
    if (!life.lives()) co_return;
    co_await c->reloadOpenRecord();  // unguarded: the record's reload, the last step
}

int CoverPrintView::openDialog(CrmController* controller) {
    QPointer<CrmController> c(controller);
    // The handlers need the route id before the dialog exists. They share this integer, which is 0
    // until the dialog returns its id, and read it only when `close` runs. A plain copy would keep
    // the 0.
    auto route = std::make_shared<int>(0);
    const auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    // The label is chosen now and stays while the dialog is open.
    const bool picked = !controller->documents().imageFile().isEmpty();
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Upload Cover Report");
    o.onCloseTitleHeading = close;
    o.column = coverAttachFileArea(*controller);
    o.stringConfirm = picked ? QStringLiteral("Delete") : QStringLiteral("Cancel");
    // Serves both labels and goes by the picked file at the time of the press, not by the label.
    // If the dialog opened without a file and one was picked afterwards, the button still reads
    // "Cancel", yet it clears that file before closing.
    o.onConfirm = [c, close] {
        if (c && !c->documents().imageFile().isEmpty()) c->documents().imageFile = QString();
        close();
    };
    o.stringCancel = QStringLiteral("Save");
    // "Save" sits in the dialog's cancel slot. Without a picked file the press does nothing and
    // the dialog stays open. Otherwise the dialog closes first and the upload goes on without
    // being awaited, so its result does not hold the dialog open.
    o.onCancel = [c, close] {
        if (!c || c->documents().imageFile().isEmpty()) return;
        close();
        save(c);
    };
    o.barrierDismissible = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}
