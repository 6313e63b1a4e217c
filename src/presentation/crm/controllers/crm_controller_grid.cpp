// The grid connections of the open record: the list, adding and deleting a connection, its
// picture, and opening its technical specification and yearly enjoy pages.
#include "datalayers/models/crm/add_image.h"
#include "datalayers/models/crm/connection_add.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "platform/desktop.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QPointer>

QCoro::Task<> CrmController::fetchContectionList() {
    if (!crmService_) co_return;
    QPointer<CrmController> self(this);
    const int ticket = grid_->listLoads.begin();
    const auto reply = co_await crmService_->fetchContectionList(openRecordId());
    if (!self || !grid_->listLoads.isLatest(ticket) || !reply || reply->status != true) co_return;
    grid_->gridLeadList.assign(reply->data ? reply->data->data : QList<crm::connection_list::Datum>{});
}

QCoro::Task<bool> CrmController::fetchConnectionAdd() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchConnectionAdd(shared_->leadId(), grid_->connectionName.text());
    if (!self) co_return false;
    if (!reply || reply->status != true) {
        // The typed name stays for another try.
        AlertVeltaro::errorSnackBar(QStringLiteral("Add Grid Connection Unsuccessful"));
        co_return false;
    }
    // Stored, even when the reply names no id: the name is cleared so a retry cannot add it twice,
    // and the list shows the new connection.
    AlertVeltaro::validSnackBar(QStringLiteral("Add Grid Connection succesfully"));
    fetchContectionList();
    grid_->connectionId = reply->data ? reply->data->id.value_or(QString()) : QString();
    grid_->connectionName.renew();
    co_return true;
}

QCoro::Task<bool> CrmController::submitConnectionAdd() {
    QPointer<CrmController> self(this);
    if (!co_await fetchConnectionAdd() || !self) co_return false;
    // Without the new id there is no specification to open; the list page stays.
    if (grid_->connectionId().isEmpty()) co_return false;
    co_await fetchRate();
    if (!self) co_return false;
    co_return co_await openTechnicalSpesification(grid_->connectionId(), false);
}

QCoro::Task<bool> CrmController::fetchConnectionDelete(QString connectionId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchConnectionDelete(connectionId);
    if (!self || !reply || reply->status != true) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("The Connection has been successfully deleted"));
    fetchContectionList();
    co_return true;
}

QCoro::Task<bool> CrmController::uploadConnectionPicture(QString connectionId, QString successText) {
    if (!crmService_) co_return false;
    const QString file = documents_->imageFile();
    // Nothing picked: nothing to send, and nothing shown.
    if (file.isEmpty()) co_return false;
    QPointer<CrmController> self(this);
    const auto reply =
        co_await crmService_->fetchAddImage(shared_->leadId(), grid_->descUploadSurvey.text(), file, connectionId);
    if (!self) co_return false;
    if (!reply || reply->status != true) {
        // The file and the description stay for another try.
        AlertVeltaro::errorSnackBar(crmnumber::uploadTooLarge());
        co_return false;
    }
    AlertVeltaro::validSnackBar(successText);
    fetchContectionList();
    documents_->imageFile = QString();
    grid_->descUploadSurvey.renew();
    co_return true;
}

QCoro::Task<bool> CrmController::fetchSaveImageConnection(QString connectionId) {
    co_return co_await uploadConnectionPicture(connectionId, QStringLiteral("Your image has been uploaded"));
}

QCoro::Task<bool> CrmController::fetchChangeImageConnection(QString connectionId, QString oldPictureId) {
    QPointer<CrmController> self(this);
    // The new picture first: the old one goes only once the new one is stored.
    if (!co_await uploadConnectionPicture(connectionId, QStringLiteral("Your image has been changed")) || !self)
        co_return false;
    if (!oldPictureId.isEmpty()) {
        co_await fetchDeleteImageConnection(oldPictureId);
        if (self) fetchContectionList();
    }
    co_return true;
}

QCoro::Task<> CrmController::fetchDeleteImageConnection(QString pictureId) {
    if (!crmService_) co_return;
    // The reply is ignored.
    (void)co_await crmService_->fetchDeleteImage(pictureId);
}

void CrmController::pickImageSinglePhoto(QWidget* parent) {
    const QStringList files = qb::Desktop::instance().pickFiles(parent, QString(), pictureExtensions(), false);
    // A cancelled pick changes nothing.
    if (!files.isEmpty()) documents_->imageFile = files.first();
}

void CrmController::openConnectionUpload() {
    documents_->imageFile = QString();
    grid_->descUploadSurvey.renew();
}

QCoro::Task<bool> CrmController::openTechnicalSpesification(QString connectionId, bool loadRates) {
    QPointer<CrmController> self(this);
    if (loadRates) fetchRate();
    grid_->connectionId = connectionId;
    if (!co_await fetchConnectionTechnicalSpesification(connectionId) || !self) {
        if (self) AlertVeltaro::errorSnackBar(QStringLiteral("Unable to load the technical specification"));
        co_return false;
    }
    grid_->gridPageIndex = 1;
    co_return true;
}

QCoro::Task<bool> CrmController::openYearEnjoyInfo(QString connectionId) {
    QPointer<CrmController> self(this);
    grid_->connectionId = connectionId;
    if (!co_await fetchConnectionYearEnjoyInfo(connectionId) && self) clearYearEnjoyInfo();
    if (!self) co_return false;
    if (!co_await fetchConnectionBill(connectionId) && self) clearBills();
    if (!self) co_return false;
    // The page opens whatever the loads gave; what failed shows empty, never another
    // connection's values.
    grid_->gridPageIndex = 2;
    co_return true;
}
