#pragma once
// The writes of a building's picture checklist while the record is in stage "Survey": the upload
// state that every multi-file upload of the survey pages shares, the picker, the upload and
// removal of a picture and the reload of the building. Only the CRM controller offers them; a card
// reaches them through `BuildingReportHost::surveyPictureWrites()` and only while `statusSub` is
// "Survey".
#include <QCoroTask>
#include <QString>

class QWidget;
class TextFieldHolder;
namespace qb {
template <class T> class Rx;
template <class T> class RxList;
}

class SurveyPictureWrites {
public:
    virtual ~SurveyPictureWrites() = default;

    // The signed-in user's id and role name (the delete mark's uploader rule).
    virtual qb::Rx<QString>& idCreated() = 0;
    virtual qb::Rx<QString>& userRole() = 0;
    // The picked local files, in picked order, and the notes field sent with them.
    virtual qb::RxList<QString>& imageFileMulti() = 0;
    virtual TextFieldHolder& descUploadSurvey() = 0;
    // An upload dialog opens: a new, empty notes field and an empty choice of files, so that
    // "Submit" without a pick still sends the text fields.
    virtual void openSurveyPictureUpload() = 0;
    virtual void pickImagMultiple(QWidget* parent) = 0;
    // Each reports its outcome by snackbar; true when `status` was.
    virtual QCoro::Task<bool> fetchAddImageBuilding(QString category, QString categorySub) = 0;
    virtual QCoro::Task<bool> fetchDeleteImageBuilding(QString pictureId) = 0;
    virtual QCoro::Task<bool> fetchLeadBuildingDetail() = 0;
};
