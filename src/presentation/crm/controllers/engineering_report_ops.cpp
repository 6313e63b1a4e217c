/*
 * Sends document uploads and removals and settles a report picture's removal, each as a coroutine
 * that awaits the server's reply. No reply and a status other than true both count as failure and
 * give false. On success the snack bar comes first, then the caller's reload is started but not
 * awaited, so true means the server took the write, not that fresh data has arrived.
 */
#include "presentation/crm/controllers/engineering_report_ops.h"

#include "datalayers/models/crm/add_image.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "platform/desktop.h"
#include "presentation/crm/controllers/crm_controller.h"

#include <QDebug>

namespace engreport {

// The empty check must come before `first()`, which needs a non-empty list. The empty string
// returned for a cancelled dialog is what `addDocument` treats as nothing picked.
QString pickSingleDocument(QWidget* parent) {
    const QStringList files = qb::Desktop::instance().pickFiles(parent, QString(), CrmController::documentExtensions(), false);
    return files.isEmpty() ? QString() : files.first();
}

// The strings and `reload` are taken by value so that the coroutine keeps its own copies across
// the await. `service` is not touched after the reply.
QCoro::Task<bool> addDocument(CRMService* service, QString record, QString type, QString category, QString file,
                              std::function<void()> reload) {
    if (!service) co_return false;
    // Nothing picked: nothing to send, and nothing shown.
    if (file.isEmpty()) {
        qDebug().noquote() << "error no file picked";
        co_return false;
    }
    const auto reply = co_await service->fetchAddDocument(record, type, category, file);  // unguarded: the upload's own outcome; the reload guards itself
    if (reply && reply->status == true) {
        AlertVeltaro::validSnackBar(QStringLiteral("Add document successful"));
        if (reload) reload();
        co_return true;
    }
    AlertVeltaro::errorSnackBar(QStringLiteral("Unable to upload document: The file size exceeds the maximum limit. "
                                               "Please choose a smaller file size and try again"));
    co_return false;
}

QCoro::Task<bool> deleteDocument(CRMService* service, QString documentId, std::function<void()> reload) {
    if (!service) co_return false;
    const auto reply = co_await service->fetchDeleteDocument(documentId);  // unguarded: the removal's own outcome; the reload guards itself
    if (reply && reply->status == true) {
        AlertVeltaro::validSnackBar(QStringLiteral("Delete document successful"));
        if (reload) reload();
        co_return true;
    }
    AlertVeltaro::errorSnackBar(QStringLiteral("Delete document unsuccessful"));
    co_return false;
}

// The caller has already made the call, so this works for whichever service deletes the picture. A
// task can only be moved, hence `std::move`, and it is used up here.
QCoro::Task<bool> deletePicture(QCoro::Task<std::optional<GlobalResponse>> call, std::function<void()> reload) {
    const auto reply = co_await std::move(call);  // unguarded: the removal's own outcome; the reload guards itself
    if (!reply || reply->status != true) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("The picture has been successfully deleted"));
    if (reload) reload();
    co_return true;
}

}  // namespace engreport
