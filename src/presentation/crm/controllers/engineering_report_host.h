#pragma once
// The engineering report of a record as one view reads it on every host (the proposal report,
// the proposal page, an installation job of My Jobs): its report pictures, its report files
// (newest first) and the download routine. What a host may change is a capability of its own:
// the removals (the proposal page) and the uploads with them (My Jobs); the report's hosts have
// neither.
#include "datalayers/models/crm/report_records_fwd.h"

#include <QCoroTask>
#include <QStringList>

class QWidget;
class TextFieldHolder;
namespace qb {
template <class T> class Rx;
template <class T> class RxList;
template <class T> class RxRead;
}

class EngineeringReportHost {
public:
    virtual ~EngineeringReportHost() = default;
    // The record's images of category "Proposed Installation" and type "Installation".
    virtual const qb::RxRead<QList<crm::lead_detail::Cover>>& proposedInstallation() = 0;
    // The record's documents of category "Engineering Report" and type "Proposal", newest first.
    virtual const qb::RxRead<QList<crm::lead_document::Datum>>& engineerReportFile() = 0;
    virtual QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) = 0;
};

// Removing a report picture or a report file by its id; each shows its outcome and starts the
// reload of what it changed. True when the server took it.
class EngineeringReportPruning {
public:
    virtual ~EngineeringReportPruning() = default;
    virtual QCoro::Task<bool> fetchDeleteImageProposedInstallation(QString imageId) = 0;
    virtual QCoro::Task<bool> fetchDeleteDocument(QString documentId) = 0;
};

// The engineer's writes: the signed-in user (who may remove what), the one picked file of the
// next upload with its title and description, the two pickers and the two uploads.
class EngineeringReportWrites : public EngineeringReportPruning {
public:
    virtual const qb::Rx<QString>& engineeringReportUser() const = 0;
    virtual qb::Rx<QString>& imageFile() = 0;
    virtual TextFieldHolder& titleUploadInstallation() = 0;
    virtual TextFieldHolder& descUploadSurvey() = 0;
    // A picture, video or document; a document only. A cancelled dialog keeps the file.
    virtual void pickImageFile(QWidget* parent) = 0;
    virtual void pickImageSingleDocument(QWidget* parent) = 0;
    virtual QCoro::Task<bool> fetchSaveImageProposedInstallation() = 0;
    virtual QCoro::Task<bool> fetchAddDocument() = 0;
};
