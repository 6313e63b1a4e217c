#pragma once
// What the read-only pages of one surveyed building read of their host beyond the report
// contract: the open building, its "Others" subjects and its PV calculation with the loads that
// fill them. Every record controller that hosts the survey report offers these; the pages never
// write to them except through the opener's steps. The building's fields belong to the host's
// open record: a page writes them (the category it opens) with a ticket of that record taken as
// the user chooses, and guards its own awaits on one.
#include "platform/open_record.h"
#include "presentation/crm/controllers/report_host.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>

class BuildingEdits;
class OthersSubjectWrites;
class QWidget;
class SurveyPictureWrites;
class TextEditingController;
class TextFieldHolder;
namespace qb {
template <class T> class GroupRx;
template <class T> class Rx;
template <class T> class RxRead;
}
namespace crm::building_detail {
struct BuildingDetail;
struct Image;
}
namespace crm::calculation_detail { struct Image; }
namespace crm::other_detail { struct Datum; }

class BuildingReportHost : public virtual ReportHost {
public:
    using TextField = std::shared_ptr<TextEditingController>;

    // A ticket of the record whose survey the pages show, now: a page writes the building's
    // fields with it and guards its own awaits on it.
    virtual qb::RecordTicket surveyTicket() const = 0;

    virtual const qb::RxRead<crm::building_detail::BuildingDetail>& buildingDetail() = 0;
    // The category page opened last ("Others", "Calculation", ...); the user's choice goes in
    // through `chooseCategory`, on the record open now.
    virtual const qb::RxRead<QString>& nameCategorySurvey() = 0;
    virtual void chooseCategory(const QString& name) = 0;
    // The completion of the building's five categories, 0 to 100, as its loads set them.
    virtual const qb::RxRead<double>& outsideValue() = 0;
    virtual const qb::RxRead<double>& insideValue() = 0;
    virtual const qb::RxRead<double>& electricalValue() = 0;
    virtual const qb::RxRead<double>& othersValue() = 0;
    virtual const qb::RxRead<double>& calculationValue() = 0;
    // The signed-in user's id (the building's and a subject's creator may change them).
    virtual qb::Rx<QString>& idCreated() = 0;
    // Renaming and removing the building, and adding "Others" subjects; null on a host that
    // cannot (the bid and project hosts).
    virtual BuildingEdits* buildingEdits() = 0;
    virtual OthersSubjectWrites* othersWrites() = 0;

    // The building's pictures of the ten fixed sub-categories, in the order of
    // `crmsurvey::surveySubCategories` (the lists of the category picture pages).
    virtual const qb::RxRead<QList<crm::building_detail::Image>>& outsideOne() = 0;
    virtual const qb::RxRead<QList<crm::building_detail::Image>>& outsideTwo() = 0;
    virtual const qb::RxRead<QList<crm::building_detail::Image>>& outsideThree() = 0;
    virtual const qb::RxRead<QList<crm::building_detail::Image>>& outsideFour() = 0;
    virtual const qb::RxRead<QList<crm::building_detail::Image>>& insideOne() = 0;
    virtual const qb::RxRead<QList<crm::building_detail::Image>>& electricalOne() = 0;
    virtual const qb::RxRead<QList<crm::building_detail::Image>>& electricalTwo() = 0;
    virtual const qb::RxRead<QList<crm::building_detail::Image>>& electricalThree() = 0;
    virtual const qb::RxRead<QList<crm::building_detail::Image>>& electricalFour() = 0;
    virtual const qb::RxRead<QList<crm::building_detail::Image>>& electricalFive() = 0;
    // Saves the files into a folder the user picks; its snackbars show on `context`.
    virtual QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) = 0;
    // The picture writes of stage "Survey"; null on a host that has none (the bid and project
    // hosts), whose cards then only download.
    virtual SurveyPictureWrites* surveyPictureWrites() = 0;

    virtual const qb::RxRead<QList<crm::other_detail::Datum>>& otherBuildingSurvey() = 0;
    // Fills `otherBuildingSurvey` for the open building; true when the reply's `status` was.
    virtual QCoro::Task<bool> fetchLeadBuildingDetailOther() = 0;

    // Whether the open building has a stored calculation.
    virtual const qb::RxRead<bool>& calculationSurveyData() = 0;
    virtual const qb::RxRead<int>& roofsLength() = 0;
    // One field per roof: the panel power in Wp and the pieces, both grouped with "."; a free
    // description.
    virtual const qb::RxRead<QList<TextField>>& pvPanel() = 0;
    virtual const qb::RxRead<QList<TextField>>& quantityPv() = 0;
    virtual const qb::RxRead<QList<TextField>>& descPv() = 0;
    virtual TextFieldHolder& dcCable() = 0;
    virtual TextFieldHolder& acCable() = 0;
    virtual TextFieldHolder& inverterType() = 0;
    virtual TextFieldHolder& inverterQty() = 0;
    virtual const qb::RxRead<QList<crm::calculation_detail::Image>>& pvImage() = 0;
    // Wp and pieces over every roof, as `calculateTotal` last summed them.
    virtual const qb::RxRead<double>& totalPvPanel() = 0;
    virtual const qb::RxRead<double>& totalQuantityPv() = 0;
    virtual qb::Rx<bool>& isEdit() = 0;
    // Fills the calculation members for the open building, starting from empty ones.
    virtual QCoro::Task<bool> fetchLeadBuildingDetailCalculation() = 0;
    virtual void calculateTotal() = 0;
};
