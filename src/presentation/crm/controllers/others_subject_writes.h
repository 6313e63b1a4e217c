#pragma once
// Adding an "Others" subject to the open building, which only the CRM controller can do: the
// "Others" pages reach it through `BuildingReportHost::othersWrites()` (null on the bid and
// project hosts) and offer "Add Others" only while `statusSub` is "Survey".
#include <QCoroTask>
#include <QStringList>

class QWidget;
class TextFieldHolder;
namespace qb { template <class T> class RxList; }

class OthersSubjectWrites {
public:
    virtual ~OthersSubjectWrites() = default;

    // The dialog's fields: the subject's title and notes, and the picked local files.
    virtual TextFieldHolder& subjectOther() = 0;
    virtual TextFieldHolder& descUploadSurvey() = 0;
    virtual qb::RxList<QString>& imageFileMulti() = 0;
    // The dialog opens on empty fields and no picked file.
    virtual void resetOtherSubject() = 0;
    // The system's file dialog for several files; a cancelled pick keeps the earlier one.
    virtual void pickImagMultiple(QWidget* parent) = 0;
    // Sends the three as a new subject; its own snackbar tells the outcome. True on success.
    virtual QCoro::Task<bool> fetchAddImageBuildingOther() = 0;
};
