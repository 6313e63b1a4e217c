/*
 * Builds the quotation dialogs and the widgets inside them. The list and the upload box are bodies
 * that are built anew whenever the controller's document list or picked file changes, so a delete
 * or a pick shows without reopening the dialog. The upload dialog keeps its state in the
 * controller's imageFile: opening clears it, picking fills it, "Save" sends it. The dialogs'
 * buttons close their own route through a shared id that is filled in once the dialog is open.
 */
#include "infrastructure/component/molekul/crm/view/proposal/quotation_dialogs.h"

#include "datalayers/models/crm/lead_document_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/product_overview_parts.h"
#include "platform/navigator.h"
#include "platform/record.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

using Document = crm::lead_document::Datum;

const QString kDocumentIcon = QStringLiteral("assets/icons/ic_chatdocument.svg");

QLabel* label(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

QLabel* icon(qreal width, const char* name) {
    auto* l = new KitLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(Assets::svg(kDocumentIcon, width, std::nullopt, 2.0));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Without an icon path the icon width is left unset instead of reserving 14 for nothing.
QWidget* smallButton(const QString& text, const char* name, std::function<void()> onPressed, const QString& iconPath = {}) {
    auto* b = new OutlinedVeltaroButton({.text = text,
                                         .textStyle = headingSemi6.copyWith(KitColor::darkText),
                                         .borderColor = KitColor::darkText,
                                         .onPressed = std::move(onPressed),
                                         .shape = 8,
                                         .height = 32,
                                         .icon = iconPath,
                                         .iconWidth = iconPath.isEmpty() ? std::nullopt : std::optional<qreal>(14),
                                         .iconColor = KitColor::brandRed});
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// One document: the icon, its date, "Open" and, for a history entry, "Delete".
QWidget* documentCard(QPointer<CrmController> c, const Document& d, bool deletable, const char* name) {
    auto* card = new QFrame;
    card->setObjectName(QString::fromLatin1(name));
    card->setFixedHeight(58);
    // The rule names the card's id because QLabel is itself a QFrame: a bare QFrame selector would
    // draw the border round the labels inside the card too.
    card->setStyleSheet(QStringLiteral("QFrame#%1{background:#FFFFFF;border:1px solid #ECECEC;border-radius:8px}")
                            .arg(QString::fromLatin1(name)));
    auto* h = new QHBoxLayout(card);
    h->setContentsMargins(12, 6, 12, 6);
    h->setSpacing(10);
    h->addWidget(icon(28, "quotationDocumentIcon"));
    const QString date = QuotationDialogs::dateText(d.createdAt.value_or(QString()));
    h->addWidget(label(date, regular5.copyWith(KitColor::darkText), "quotationDate"), 1);
    // The address is copied into the button's callback, so "Open" does not depend on the
    // controller or on the list still holding this document.
    const QString file = d.file.value_or(QString());
    h->addWidget(smallButton(QStringLiteral("Open"), "quotationOpen", [file] { LaunchUrl::instance().launchURL(file); }));
    if (deletable) {
        const QString id = d.id.value_or(QString());
        h->addWidget(smallButton(QStringLiteral("Delete"), "quotationDelete",
                                 [c, id, date] { QuotationDialogs::showDeleteConfirmation(c, id, date); },
                                 QStringLiteral("assets/icons/ic_delete.svg")));
    }
    return card;
}

// The first entry of the list is the document "In Client" and the rest are history, so the order
// of quatationList decides which card can be deleted. With 4 documents there is one client card
// and 3 history cards; with one there is no history part, and with none just the "In Client"
// heading remains.
QWidget* quotationLists(QPointer<CrmController> c) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("quotationLists"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    const QList<Document> docs = c ? c->documents().quatationList() : QList<Document>{};
    v->addWidget(label(QStringLiteral("In Client"), headingSemi5.copyWith(KitColor::darkText), "inClientLabel"));
    if (!docs.isEmpty()) v->addWidget(documentCard(c, docs.first(), false, "inClientCard"));
    if (docs.size() >= 2) {
        v->addWidget(label(QStringLiteral("History"), headingSemi5.copyWith(KitColor::darkText), "historyLabel"));
        auto* list = new QWidget;
        auto* lv = new QVBoxLayout(list);
        lv->setContentsMargins(0, 0, 0, 0);
        lv->setSpacing(8);
        for (qsizetype i = 1; i < docs.size(); ++i) lv->addWidget(documentCard(c, docs.at(i), true, "historyCard"));
        // The stretch takes the spare height, so a few cards keep to the top instead of spreading
        // out.
        lv->addStretch();
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("historyList"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(list);
        // The first document is not in the history: 5 documents give 4 entries and a height of
        // 200.
        scroll->setFixedHeight(QuotationDialogs::historyHeight(int(docs.size() - 1)));
        v->addWidget(scroll);
    }
    return body;
}

// The dashed box: the pick button while nothing is picked, then "Open Document".
QWidget* attachBox(QPointer<CrmController> c) {
    auto* frame = new DashedFrame;
    frame->setObjectName(QStringLiteral("attachFileFrame"));
    frame->setMinimumSize(460, 200);
    // Read on each build; the box follows imageFile, so picking a file swaps the button and
    // shrinks the icon from 100 to 60.
    const QString file = c ? c->documents().imageFile() : QString();
    frame->body()->addStretch();
    frame->body()->addWidget(icon(file.isEmpty() ? 100 : 60, "attachFileIcon"), 0, Qt::AlignHCenter);
    QWidget* button = nullptr;
    if (file.isEmpty())
        button = productoverview::darkButton(QStringLiteral("Upload File"), "uploadFileButton", [c, frame] {
            // The button sits inside the frame, so the frame exists whenever this click arrives,
            // whereas the controller may have gone and is tested.
            if (c) c->pickImageSingleDocument(frame->window());
        });
    else
        button = productoverview::darkButton(QStringLiteral("Open Document"), "openDocumentButton",
                                             [file] { LaunchUrl::instance().openFile(file); });
    button->setFixedWidth(180);
    frame->body()->addWidget(button, 0, Qt::AlignHCenter);
    frame->body()->addStretch();
    return frame;
}

}  // namespace

// 66 is a card's fixed 58 plus the spacing of 8. Three entries give 198, and from the fourth on
// the height stays at 200.
int QuotationDialogs::historyHeight(int entries) { return entries <= 3 ? 66 * entries : 200; }

QString QuotationDialogs::dateText(const QString& createdAt) {
    const auto at = qb::parseIsoDateTime(createdAt.trimmed().toStdString(), true);
    if (!at) return QString();
    // The time is shown in UTC and not in the viewer's zone: "2024-03-05T21:07:09+07:00" reads
    // 14:07:09 on 05 March 2024.
    return at->toUTC().toString(QStringLiteral("dd MMMM yyyy - HH:mm:ss"));
}

QWidget* QuotationDialogs::quotationBody(CrmController* controller) {
    QPointer<CrmController> c = controller;
    auto* body = new productoverview::RebuildingBody([c] { return quotationLists(c); });
    body->setObjectName(QStringLiteral("quotationBody"));
    body->setMinimumWidth(520);
    // Without a controller there is nothing to follow, and the body stays as first built, with the
    // heading alone.
    if (c) body->follow({c->documents().quatationList.signal()});
    return body;
}

QWidget* QuotationDialogs::uploadBody(CrmController* controller) {
    QPointer<CrmController> c = controller;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("uploadQuotationBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addWidget(label(QStringLiteral("Attach File"), headingSemi5.copyWith(KitColor::darkText), "attachFileHeading"));
    auto* box = new productoverview::RebuildingBody([c] { return attachBox(c); });
    box->setObjectName(QStringLiteral("attachFileBox"));
    if (c) box->follow({c->documents().imageFile.signal()});
    v->addWidget(box);
    return body;
}

int QuotationDialogs::showQuotations(CrmController* controller) {
    if (!controller) return 0;
    // The callbacks are made before the dialog has an id, so they share this int and read it when
    // pressed. Capturing the id by value would fix it at 0.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Quotation");
    // The close button closes this dialog, even while a snackbar shows.
    o.onCloseTitleHeading = [route] { qb::Navigator::instance().popRoute(*route); };
    o.column = quotationBody(controller);
    o.hide = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}

int QuotationDialogs::showDeleteConfirmation(CrmController* controller, const QString& documentId, const QString& date) {
    QPointer<CrmController> c = controller;
    if (!c) return 0;
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.title = QStringLiteral("Are you sure to delete document ");
    o.desc = date;
    o.stringConfirm = QStringLiteral("Delete ");
    // Just the question is closed; a quotation dialog beneath it stays open and redraws when
    // quatationList changes. The controller is tested again because it may have gone while the
    // question was open.
    o.onConfirm = [route, c, documentId] {
        qb::Navigator::instance().popRoute(*route);
        if (c) c->fetchDeleteDocument(documentId);
    };
    o.stringCancel = QStringLiteral("Cancel");
    o.onCancel = [route] { qb::Navigator::instance().popRoute(*route); };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}

int QuotationDialogs::showUpload(CrmController* controller) {
    QPointer<CrmController> c = controller;
    if (!c) return 0;
    // Closing by the title's button or saving does not clear the file here, so one left from an
    // earlier visit would otherwise appear as already picked and be sent by "Save". It must be
    // cleared before uploadBody() builds the box.
    c->documents().imageFile = QString();
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Upload Quotation");
    o.onCloseTitleHeading = [route] { qb::Navigator::instance().popRoute(*route); };
    o.column = uploadBody(c);
    // The two slots are used the other way round: the dialog's confirm button is labelled "Cancel"
    // and drops the picked file, while its cancel button is labelled "Save" and starts the upload.
    // Keep each label with its callback when changing either.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route, c] {
        if (c && !c->documents().imageFile().isEmpty()) c->documents().imageFile = QString();
        qb::Navigator::instance().popRoute(*route);
    };
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, c] {
        qb::Navigator::instance().popRoute(*route);
        // Nothing picked: the dialog only closes.
        if (c && !c->documents().imageFile().isEmpty()) c->fetchAddDocument();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}
