// The open record's documents and its PDF reports, for a lead, a bid or a project alike.
#include "datalayers/models/crm/add_image.h"
#include "datalayers/models/crm/file_url_response.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_document_filter.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/engineering_report_ops.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QTimeZone>

#include <algorithm>


QCoro::Task<> CrmController::fetchDocumentList(QString recordId) {
    if (!crmService_) co_return;
    const qb::RecordTicket life = loads_->open.ticket();
    const auto reply = co_await crmService_->fetchDocumentList(recordId);
    if (!life.lives() || !reply || reply->status != true) co_return;
    crmdocs::fillDocumentLists(*documents_, reply->data);
}

QCoro::Task<bool> CrmController::fetchAddDocument() {
    QPointer<CrmController> self(this);
    const qb::RecordTicket life = loads_->open.ticket();
    const QString record = openRecordId();
    // Named first: no temporary lives inside the awaited expression.
    QString type = QStringLiteral("Lead");
    QString category = QStringLiteral("Quotation");
    QString file = documents_->imageFile();
    // Only while the record is still the open one: its list is not another record's.
    std::function<void()> reload = [self, life, record] {
        if (self && life.lives()) self->fetchDocumentList(record);
    };
    const bool done = co_await engreport::addDocument(crmService_, record, std::move(type), std::move(category),
                                                      std::move(file), std::move(reload));
    co_return done;
}

QCoro::Task<bool> CrmController::fetchDeleteDocument(QString documentId) {
    QPointer<CrmController> self(this);
    const qb::RecordTicket life = loads_->open.ticket();
    std::function<void()> reload = [self, life] {
        if (self && life.lives()) self->fetchDocumentList(self->openRecordId());
    };
    const bool done = co_await engreport::deleteDocument(crmService_, documentId, std::move(reload));
    co_return done;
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
