#pragma once
// The document and report-picture operations that the CRM controller and My Jobs share; where
// they differ (the document's type and category, what reloads after a write) the caller says so.
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CRMService;
class QWidget;
struct GlobalResponse;

namespace engreport {

// The two fields that file an image as a report picture.
inline bool isReportPicture(const std::optional<QString>& category, const std::optional<QString>& type) {
    return category && *category == u"Proposed Installation" && type && *type == u"Installation";
}

// One document picked from the document extensions; empty when the dialog was cancelled.
QString pickSingleDocument(QWidget* parent);

// Uploads `file` as a document of `record` with `type` and `category`: "Add document successful"
// and `reload` started, or the document file-size text. Nothing picked sends and shows nothing.
QCoro::Task<bool> addDocument(CRMService* service, QString record, QString type, QString category, QString file,
                              std::function<void()> reload);
// Deletes a document: "Delete document successful" and `reload` started, or "Delete document
// unsuccessful".
QCoro::Task<bool> deleteDocument(CRMService* service, QString documentId, std::function<void()> reload);
// The outcome of a report picture's deletion (`call`, the service's delete): on success "The
// picture has been successfully deleted" and `reload` started; otherwise nothing shown.
QCoro::Task<bool> deletePicture(QCoro::Task<std::optional<GlobalResponse>> call, std::function<void()> reload);

}  // namespace engreport
