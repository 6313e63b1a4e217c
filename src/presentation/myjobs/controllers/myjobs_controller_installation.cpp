// The installation job of My Jobs and its engineering report: the report pictures held in the
// CRM's picture row, the report files from the lead's documents (the CRM's filter and order),
// their uploads and removals, and the shared download routine.
#include "datalayers/models/crm/add_image.h"
#include "datalayers/models/crm/crm_record_parts.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/myjobs/myjobs_add_images_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "datalayers/service/remote/myjobs_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "platform/record.h"
#include "presentation/biling/controllers/download_and_save_files.h"
#include "presentation/crm/controllers/crm_document_filter.h"
#include "presentation/crm/controllers/engineering_report_ops.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_installation_state.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"


QCoro::Task<> MyjobsController::fetchDetailInstallation(QString id) {
    if (!myJobsService_) co_return;
    const qb::RecordTicket life = lists_->openJob.ticket();
    const int veil = lists_->detailLoads.begin();
    lists_->isLoadingDetail = true;
    const auto reply = co_await myJobsService_->fetchDetailInstallation(id);
    // Another job opened since: nothing of this one shows, and the veil is the new job's.
    if (!life.lives()) co_return;
    const bool found = reply && reply->status == true && reply->data;
    MyjobsInstallationState& s = *installation_;
    if (found) {
        s.detailInstallation.set(life, *reply->data);
        // The job's report pictures in reply order as the CRM's rows (the same keys, made as the
        // reply was read), so the one report view reads either host.
        QList<crm::lead_detail::Cover> pictures;
        for (const auto& p : crm::partsOrEmpty(reply->data->parts).pictures)
            if (engreport::isReportPicture(p.category, p.type)) pictures.append(p);
        s.proposedInstallation.assign(life, pictures);
        fetchDocumentList(reply->data->id.value_or(QString()));
        s.isInstallationAvailable.set(life, true);
    } else {
        // A reply without a job counts as failed: the page never shows another job's report.
        if (reply && reply->status == true) s.detailInstallation.set(life, myjobs::DataInstallation{});
        s.isInstallationAvailable.set(life, false);
    }
    if (lists_->detailLoads.isLatest(veil)) lists_->isLoadingDetail = false;
}

QCoro::Task<> MyjobsController::fetchDocumentList(QString id) {
    if (!crmService_) co_return;
    const qb::RecordTicket life = lists_->openJob.ticket();
    const int ticket = installation_->documentLoads.begin();
    const auto reply = co_await crmService_->fetchDocumentList(id);
    if (!life.lives() || !installation_->documentLoads.isLatest(ticket)) co_return;
    if (!reply || reply->status != true) co_return;
    installation_->engineerReportFile.assign(
        life, crmdocs::newestFirst(reply->data, QStringLiteral("Engineering Report"), QStringLiteral("Proposal")));
}

const qb::RxRead<QList<crm::lead_detail::Cover>>& MyjobsController::proposedInstallation() { return installation_->proposedInstallation; }
const qb::RxRead<QList<crm::lead_document::Datum>>& MyjobsController::engineerReportFile() { return installation_->engineerReportFile; }

QCoro::Task<> MyjobsController::downloadAndSaveFiles(QWidget* context, QStringList urls) {
    return ::downloadAndSaveFiles(context, std::move(urls));
}

const qb::Rx<QString>& MyjobsController::engineeringReportUser() const { return lists_->idUser; }
qb::Rx<QString>& MyjobsController::imageFile() { return siteSurvey_->imageFile; }
TextFieldHolder& MyjobsController::titleUploadInstallation() { return installation_->titleUploadInstallation; }
TextFieldHolder& MyjobsController::descUploadSurvey() { return siteSurvey_->descUploadSurvey; }

void MyjobsController::pickImageSingleDocument(QWidget* parent) {
    const QString file = engreport::pickSingleDocument(parent);
    if (!file.isEmpty()) siteSurvey_->imageFile = file;
}

QCoro::Task<bool> MyjobsController::fetchSaveImageProposedInstallation() {
    if (!myJobsService_) co_return false;
    const QString file = siteSurvey_->imageFile();
    // Nothing picked: nothing sent, nothing shown.
    if (file.isEmpty()) co_return false;
    const qb::RecordTicket life = lists_->openJob.ticket();
    const QString lead = lists_->leadId();
    const QString desc = siteSurvey_->descUploadSurvey.text();
    const QString title = installation_->titleUploadInstallation.text();
    const auto reply = co_await myJobsService_->fetchAddImageProposedInstallation(lead, desc, file, title);  // unguarded: the upload's own outcome
    const bool taken = reply && reply->status == true;
    // The upload's outcome shows whatever job is open now; a failure keeps the file and texts.
    if (taken) AlertVeltaro::validSnackBar(QStringLiteral("Your image has been uploaded"));
    else
        AlertVeltaro::errorSnackBar(QStringLiteral("Unable to upload picture: The file size exceeds the maximum limit. "
                                                   "Please choose a smaller file size and try again"));
    // Another job opened since: its page, picked file and reloads are not this upload's.
    if (!life.lives()) co_return taken;
    if (!taken) co_return false;
    fetchDetailInstallation(lead);
    siteSurvey_->imageFile = QString();
    if (auto* notes = siteSurvey_->descUploadSurvey.current()) notes->clear();
    co_return true;
}

// Each write shows its own outcome (the shared report operations do) whatever job is open when
// the reply comes; the reload only while the job it was made on is still open.

QCoro::Task<bool> MyjobsController::fetchDeleteImageProposedInstallation(QString imageId) {
    if (!myJobsService_) co_return false;
    const qb::RecordTicket life = lists_->openJob.ticket();
    const QString lead = lists_->leadId();
    // Named first: no temporary lives inside the awaited expression.
    auto call = myJobsService_->fetchDeleteImage(imageId);
    const bool done = co_await engreport::deletePicture(std::move(call), {});  // unguarded: the removal's own outcome
    if (!life.lives()) co_return done;
    if (done) fetchDetailInstallation(lead);
    co_return done;
}

QCoro::Task<bool> MyjobsController::fetchAddDocument() {
    const qb::RecordTicket life = lists_->openJob.ticket();
    const QString lead = lists_->leadId();
    const QString file = siteSurvey_->imageFile();
    const bool done = co_await engreport::addDocument(crmService_, lead, QStringLiteral("Proposal"), QStringLiteral("Engineering Report"), file, {});  // unguarded: the upload's own outcome
    if (!life.lives()) co_return done;
    if (done) fetchDocumentList(lead);
    co_return done;
}

QCoro::Task<bool> MyjobsController::fetchDeleteDocument(QString documentId) {
    const qb::RecordTicket life = lists_->openJob.ticket();
    const QString lead = lists_->leadId();
    const bool done = co_await engreport::deleteDocument(crmService_, documentId, {});  // unguarded: the removal's own outcome
    if (!life.lives()) co_return done;
    if (done) fetchDocumentList(lead);
    co_return done;
}
