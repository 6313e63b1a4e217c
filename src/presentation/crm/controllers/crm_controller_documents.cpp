// The open record's documents and its PDF reports, for a lead, a bid or a project alike.
#include "datalayers/models/crm/add_image.h"
#include "datalayers/models/crm/file_url_response.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_document_filter.h"
#include "presentation/crm/controllers/crm_document_state.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QTimeZone>

#include <algorithm>


QCoro::Task<> CrmController::fetchDocumentList(QString recordId) {
    if (!crmService_) co_return;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchDocumentList(recordId);
    if (!self || !reply || reply->status != true) co_return;
    crmdocs::fillDocumentLists(*documents_, reply->data);
}

QCoro::Task<bool> CrmController::fetchAddDocument() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const QString record = openRecordId();
    const QString file = documents_->imageFile();
    // Nothing picked: nothing to send, and nothing shown.
    if (file.isEmpty()) {
        qDebug().noquote() << "error no file picked";
        co_return false;
    }
    const auto reply = co_await crmService_->fetchAddDocument(record, QStringLiteral("Lead"), QStringLiteral("Quotation"), file);
    if (!self) co_return false;
    if (reply && reply->status == true) {
        AlertVeltaro::validSnackBar(QStringLiteral("Add document successful"));
        fetchDocumentList(record);
        co_return true;
    }
    AlertVeltaro::errorSnackBar(QStringLiteral("Unable to upload document: The file size exceeds the maximum limit. "
                                               "Please choose a smaller file size and try again"));
    co_return false;
}

QCoro::Task<bool> CrmController::fetchDeleteDocument(QString documentId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchDeleteDocument(documentId);
    if (!self) co_return false;
    if (reply && reply->status == true) {
        AlertVeltaro::validSnackBar(QStringLiteral("Delete document successful"));
        fetchDocumentList(openRecordId());
        co_return true;
    }
    AlertVeltaro::errorSnackBar(QStringLiteral("Delete document unsuccessful"));
    co_return false;
}

namespace {

// One report call: the status text while it runs, then the file's URL or the failure. The URL of
// an earlier report is dropped at the start, so a failed one never offers the older file.
QCoro::Task<> runReport(QPointer<CrmController> self, CrmDocumentState& state,
                        QCoro::Task<std::optional<crm::PrintResponseModelGlobal>> call) {
    state.isPrinting = true;
    state.printStatus = QStringLiteral("Report is being created, please wait a moment");
    state.printUrl = QString();
    const auto reply = co_await std::move(call);
    if (!self) co_return;
    if (reply && reply->status == true) {
        state.printUrl = reply->data.value_or(QString());
        state.printStatus = QStringLiteral("Report ready");
    } else {
        state.printStatus = QStringLiteral("Report failed");
    }
    state.isPrinting = false;
}

}  // namespace

QCoro::Task<> CrmController::fetchPrintPDF(QString kind) {
    if (!crmService_) co_return;
    co_await runReport(this, *documents_, crmService_->fetchPrintPDF(kind, openRecordId()));
}

QCoro::Task<> CrmController::fetchPrintPDFAllReport(QString kind) {
    if (!crmService_) co_return;
    co_await runReport(this, *documents_, crmService_->fetchPrintPDFAllReport(kind, openRecordId()));
}

QCoro::Task<> CrmController::fetchPrintPDFProjectReport(QString kind) {
    if (!crmService_) co_return;
    co_await runReport(this, *documents_, crmService_->fetchPrintPDFProjectReport(kind, openRecordId()));
}

QCoro::Task<> CrmController::fetchPrintPDFSurveyReport(QString kind) {
    if (!crmService_) co_return;
    co_await runReport(this, *documents_, crmService_->fetchPrintPDFSurveyReport(kind, openRecordId()));
}

QCoro::Task<> CrmController::fetchPrintPDFSingleSurveyReport(QString kind, QString itemId) {
    if (!crmService_) co_return;
    co_await runReport(this, *documents_, crmService_->fetchPrintPDFSingleSurveyReport(kind, itemId, openRecordId()));
}
