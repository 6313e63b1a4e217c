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
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kCoverSide = 300;

QString firstCoverId(const CrmController& c) {
    const auto& covers = c.detail().coverImages();
    return covers.isEmpty() ? QString() : covers.first().id.value_or(QString());
}

// The lead's proposal and commission loads leave `coverImages` alone; after one of them the tab
// takes the covers of the record it reloaded, so a removed cover does not stay on screen.
QCoro::Task<> reloadLead(QPointer<CrmController> c, QCoro::Task<bool> load) {
    const bool loaded = co_await std::move(load);
    if (c && loaded) c->detail().coverImages.assign(c->leadDetail()().covers);
}

// The record's reload after "Save": by kind, and for a lead by stage.
QCoro::Task<> reloadAfterSave(CrmController* c) {
    const QString kind = c->shared().isStatusCRM();
    if (kind == u"Lead") {
        const QString stage = c->shared().statusSub();
        const QString id = c->shared().leadId();
        if (stage == u"Draft") co_await c->fetchLeadDetail(id);
        else if (stage == u"Survey") co_await c->fetchLeadSurvey(id);
        else if (stage == u"Proposal") co_await reloadLead(c, c->fetchLeadProposal(id));
        else co_await reloadLead(c, c->fetchLeadCommission(id));
    } else if (kind == u"Bid") {
        co_await c->fetchBidDetail(c->bids().bidId());
    } else {
        co_await c->fetchProjectDetail(c->projects().projectId());
    }
}

}  // namespace

CoverPrintView::CoverPrintView(CrmController& controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CoverPrintView"));
    column_ = new QVBoxLayout(this);
    column_->setAlignment(Qt::AlignCenter);
    rebuild();
    controller.detail().coverImages.listen(this, [this] { rebuild(); });
}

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

QCoro::Task<> CoverPrintView::remove(CrmController* controller) {
    QPointer<CrmController> c(controller);
    const QString id = firstCoverId(*c);
    co_await c->fetchDeleteImageProject(id);
    if (!c) co_return;
    const QString kind = c->shared().isStatusCRM();
    if (kind == u"Lead") co_await reloadLead(c, c->fetchLeadProposal(c->shared().leadId()));
    else if (kind == u"Bid") co_await c->fetchBidDetail(c->bids().bidId());
    else co_await c->fetchProjectDetail(c->projects().projectId());
}

QCoro::Task<> CoverPrintView::save(CrmController* controller) {
    QPointer<CrmController> c(controller);
    // Without a picked file there is nothing to upload, and the cover stays.
    if (!c || c->documents().imageFile().isEmpty()) co_return;
    const QString oldId = firstCoverId(*c);
    const bool uploaded =
        co_await c->fetchAddImageProjectSingle(QStringLiteral("Cover"), QStringLiteral("Cover"), QStringLiteral("Cover"));
    if (!c) co_return;
    // The old cover goes only once its successor is stored; a refused deletion shows nothing.
    if (uploaded && !oldId.isEmpty()) {
        co_await c->fetchDeleteImageProject(oldId);
        if (!c) co_return;
    }
    co_await reloadAfterSave(c);
}

int CoverPrintView::openDialog(CrmController* controller) {
    QPointer<CrmController> c(controller);
    auto route = std::make_shared<int>(0);
    const auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    // The label is chosen now and stays while the dialog is open.
    const bool picked = !controller->documents().imageFile().isEmpty();
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Upload Cover Report");
    o.onCloseTitleHeading = close;
    o.column = coverAttachFileArea(*controller);
    o.stringConfirm = picked ? QStringLiteral("Delete") : QStringLiteral("Cancel");
    o.onConfirm = [c, close] {
        if (c && !c->documents().imageFile().isEmpty()) c->documents().imageFile = QString();
        close();
    };
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [c, close] {
        if (!c || c->documents().imageFile().isEmpty()) return;
        close();
        save(c);
    };
    o.barrierDismissible = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}
