#pragma once
// The survey work of a record, one body for every controller that records a site survey (the
// CRM, My Jobs): buildings, pictures by sub-category, "Others" subjects, the PV calculation, the
// file pickers and the engineering contact persons. A controller holds one over its own state
// groups and forwards each operation to it; what differs between the controllers (texts, which id
// a call names, what reloads, when the progress goes out) is passed as `Options`.
#include "platform/open_record.h"
#include "presentation/crm/controllers/survey_reads.h"
#include "presentation/crm/controllers/work_outcome.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class CRMService;
class CrmBuildingLoads;
class QWidget;
class TextFieldHolder;
struct CrmContactPersonState;
struct CrmSurveyState;
namespace qb {
template <class T> class Rx;
template <class T> class RxList;
}

namespace surveywork {

// The state the work reads and writes; each points into its controller's own groups. The survey
// and contact-person groups are bound to the controller's open record: a reply writes them only
// while the record it was asked for is still open.
struct Groups {
    CrmSurveyState* survey = nullptr;
    CrmContactPersonState* contacts = nullptr;
    // Free (the user's picks outlive an opening): the picked files of every multi-file upload,
    // the one picked file, the upload notes.
    qb::RxList<QString>* imageFileMulti = nullptr;
    qb::Rx<QString>* imageFile = nullptr;
    TextFieldHolder* descUploadSurvey = nullptr;
};

struct Options {
    // The add, rename and removal messages name the building in double quotes.
    bool quotedBuildingNames = false;
    QString othersDeletedText;
    // A refused building removal shows this in red; empty shows nothing (the page shows the
    // outcome itself).
    QString buildingDeleteRefusedText;
    // The progress of a closing building is sent only while the stage is "Survey".
    bool progressOnlyInSurvey = true;
    // See `surveyreads::BuildingSource::calculationByPresence`.
    bool calculationByPresence = true;
    // Runs after a picture or "Others" upload succeeded, with the lead id; may be empty.
    std::function<void(const QString&)> afterUpload;
};

struct Ids {
    // The service, once the controller made it (null before).
    std::function<CRMService*()> service;
    // The id the writes name, and the id the reads, the progress and the contact list name.
    std::function<QString()> leadId;
    std::function<QString()> recordId;
    // The open record's stage.
    std::function<QString()> stage;
};

class SurveyWork : public QObject {
public:
    SurveyWork(QObject* owner, Groups groups, Ids ids, Options options);

    CrmBuildingLoads& loads() const { return *loads_; }
    // The source of the shared building loads over this work's state.
    surveyreads::BuildingSource source();

    // ---- Buildings ----
    // The record's buildings; a failure keeps the list.
    QCoro::Task<> fetchLeadBuildingList();
    // Adds `buildingName`'s text; on success the message and the list reloads.
    QCoro::Task<Outcome> fetchLeadBuildingListAdd();
    // Renames the open building; on success the message, then the building and the list reload.
    QCoro::Task<Outcome> fetchLeadBuildingDetailEdit();
    // Removes the open building; on success the message and the list reloads.
    QCoro::Task<Outcome> fetchLeadBuildingDetailDelete();
    QCoro::Task<bool> fetchLeadBuildingDetail();
    QCoro::Task<bool> fetchLeadBuildingDetailOther();
    QCoro::Task<bool> fetchLeadBuildingDetailCalculation();
    // Starts the three loads of the open building in this order and waits for none.
    void fetchLeadBuildingValue();
    // Sends the mean of the five values as the open building's progress, then reloads the list.
    QCoro::Task<Outcome> fetchUpdateBuilding();
    int beginOpening(const QString& id);
    bool isCurrentOpening(int ticket) const;
    // A building tapped: `buildingId` set, the previous building's fields emptied, its loads started.
    void openBuilding(const QString& buildingId);
    // The building page closed: once that opening's three loads all succeeded, the progress goes
    // out (only in "Survey" where the options say so); a failed load or a newer opening sends nothing.
    QCoro::Task<bool> closeBuilding();

    // ---- Pictures and "Others" ----
    void openSurveyPictureUpload();
    QCoro::Task<Outcome> fetchAddImageBuilding(QString category, QString categorySub);
    QCoro::Task<Outcome> fetchAddImageBuildingOther();
    QCoro::Task<Outcome> fetchDeleteImageBuilding(QString pictureId);
    QCoro::Task<Outcome> fetchDeleteOther(QString subjectId);

    // ---- PV calculation ----
    void calculateTotal();
    void genrateRoofs(int roofs);
    QString roofsText() const;
    QCoro::Task<Outcome> fetchCalculationUpdate();
    void addRoof();
    void removeRoof(int index);
    // A roof's Wp or panel field edited: an emptied field stores "0"; the totals follow.
    void editRoofPanel(int index, const QString& text);
    void editRoofQuantity(int index, const QString& text);
    void pickCalculationFiles(QWidget* parent);
    QStringList calculationFiles() const;

    // ---- Pickers (a cancelled dialog keeps what was picked) ----
    void pickImagMultiple(QWidget* parent);
    void pickImageSingle(QWidget* parent);

    // ---- Engineering contact persons ----
    QCoro::Task<bool> fetchLeadContactPersonEngineerList();
    QCoro::Task<Outcome> fetchLeadContactPersonEngineerListAdd();
    QCoro::Task<Outcome> fetchLeadContactPersonEngineerListEdit();
    QCoro::Task<Outcome> fetchLeadContactPersonEngineerListDelete();

private:
    QString buildingText(const QString& verb, const QString& name) const;
    // An upload's own outcome, whatever record is open now.
    static void showUploadOutcome(const Outcome& outcome);
    // After a good upload on the record still open: the reloads, the picks emptied.
    void uploadDone(const QString& lead);

    Groups groups_;
    Ids ids_;
    Options options_;
    CrmBuildingLoads* loads_ = nullptr;
    bool pickingCalculationFiles_ = false;
};

}  // namespace surveywork
