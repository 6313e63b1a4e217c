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
    crmdocs::fillDocumentLists(*documents_, life, reply->data);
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
        if (!self || !life.lives()) return;
        self->fetchDocumentList(record);
    };
    const bool done = co_await engreport::addDocument(  // unguarded: the upload's own outcome
        crmService_, record, std::move(type), std::move(category), std::move(file), std::move(reload));
    co_return done;
}

QCoro::Task<bool> CrmController::fetchDeleteDocument(QString documentId) {
    QPointer<CrmController> self(this);
    const qb::RecordTicket life = loads_->open.ticket();
    std::function<void()> reload = [self, life] {
        if (!self || !life.lives()) return;
        self->fetchDocumentList(self->openRecordId());
    };
    const bool done = co_await engreport::deleteDocument(crmService_, documentId, std::move(reload));  // unguarded: the removal's own outcome
    co_return done;
}

namespace {

// One report call of the open record: the status text while it runs, then the file's URL or the
// failure. The URL of an earlier report is dropped at the start, so a failed one never offers the
// older file; a report of a record no longer open writes nothing.
QCoro::Task<> runReport(CrmDocumentState& state, QCoro::Task<std::optional<crm::PrintResponseModelGlobal>> call) {
    const qb::RecordTicket life = state.ticket();
    state.isPrinting.set(life, true);
    state.printStatus.set(life, QStringLiteral("Report is being created, please wait a moment"));
    state.printUrl.set(life, QString());
    const auto reply = co_await std::move(call);
    if (!life.lives()) co_return;
    if (reply && reply->status == true) {
        state.printUrl.set(life, reply->data.value_or(QString()));
        state.printStatus.set(life, QStringLiteral("Report ready"));
    } else {
        state.printStatus.set(life, QStringLiteral("Report failed"));
    }
    state.isPrinting.set(life, false);
}

}  // namespace

QCoro::Task<> CrmController::fetchPrintPDF(QString kind) {
    if (!crmService_) co_return;
    co_await runReport(*documents_, crmService_->fetchPrintPDF(kind, openRecordId()));  // unguarded: the report guards its own writes
}

QCoro::Task<> CrmController::fetchPrintPDFAllReport(QString kind) {
    if (!crmService_) co_return;
    co_await runReport(*documents_, crmService_->fetchPrintPDFAllReport(kind, openRecordId()));  // unguarded: the report guards its own writes
}

QCoro::Task<> CrmController::fetchPrintPDFProjectReport(QString kind) {
    if (!crmService_) co_return;
    co_await runReport(*documents_, crmService_->fetchPrintPDFProjectReport(kind, openRecordId()));  // unguarded: the report guards its own writes
}

QCoro::Task<> CrmController::fetchPrintPDFSurveyReport(QString kind) {
    if (!crmService_) co_return;
    co_await runReport(*documents_, crmService_->fetchPrintPDFSurveyReport(kind, openRecordId()));  // unguarded: the report guards its own writes
}

QCoro::Task<> CrmController::fetchPrintPDFSingleSurveyReport(QString kind, QString itemId) {
    if (!crmService_) co_return;
    co_await runReport(*documents_, crmService_->fetchPrintPDFSingleSurveyReport(kind, itemId, openRecordId()));  // unguarded: the report guards its own writes
}
