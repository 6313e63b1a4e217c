#pragma once
// What the read-only pages of one surveyed building read of their host beyond the report
// contract: the open building, its "Others" subjects and its PV calculation with the loads that
// fill them. Every record controller that hosts the survey report offers these; the pages never
// write to them except through the opener's steps.
#include "presentation/crm/controllers/report_host.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>

class BuildingEdits;
class OthersSubjectWrites;
class QWidget;
class SurveyPictureWrites;
class TextEditingController;
class TextFieldHolder;
namespace qb {
template <class T> class RxList;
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

    virtual qb::Rx<crm::building_detail::BuildingDetail>& buildingDetail() = 0;
    // The category page opened last ("Others", "Calculation", ...).
    virtual qb::Rx<QString>& nameCategorySurvey() = 0;
    // The completion of the building's five categories, 0 to 100, as its loads set them.
    virtual qb::Rx<double>& outsideValue() = 0;
    virtual qb::Rx<double>& insideValue() = 0;
    virtual qb::Rx<double>& electricalValue() = 0;
    virtual qb::Rx<double>& othersValue() = 0;
    virtual qb::Rx<double>& calculationValue() = 0;
    // The signed-in user's id (the building's and a subject's creator may change them).
    virtual qb::Rx<QString>& idCreated() = 0;
    // Renaming and removing the building, and adding "Others" subjects; null on a host that
    // cannot (the bid and project hosts).
    virtual BuildingEdits* buildingEdits() = 0;
    virtual OthersSubjectWrites* othersWrites() = 0;

    // The building's pictures of the ten fixed sub-categories, in the order of
    // `crmsurvey::surveySubCategories` (the lists of the category picture pages).
    virtual qb::RxList<crm::building_detail::Image>& outsideOne() = 0;
    virtual qb::RxList<crm::building_detail::Image>& outsideTwo() = 0;
    virtual qb::RxList<crm::building_detail::Image>& outsideThree() = 0;
    virtual qb::RxList<crm::building_detail::Image>& outsideFour() = 0;
    virtual qb::RxList<crm::building_detail::Image>& insideOne() = 0;
    virtual qb::RxList<crm::building_detail::Image>& electricalOne() = 0;
    virtual qb::RxList<crm::building_detail::Image>& electricalTwo() = 0;
    virtual qb::RxList<crm::building_detail::Image>& electricalThree() = 0;
    virtual qb::RxList<crm::building_detail::Image>& electricalFour() = 0;
    virtual qb::RxList<crm::building_detail::Image>& electricalFive() = 0;
    // Saves the files into a folder the user picks; its snackbars show on `context`.
    virtual QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) = 0;
    // The picture writes of stage "Survey"; null on a host that has none (the bid and project
    // hosts), whose cards then only download.
    virtual SurveyPictureWrites* surveyPictureWrites() = 0;

    virtual qb::RxList<crm::other_detail::Datum>& otherBuildingSurvey() = 0;
    // Fills `otherBuildingSurvey` for the open building; true when the reply's `status` was.
    virtual QCoro::Task<bool> fetchLeadBuildingDetailOther() = 0;

    // Whether the open building has a stored calculation.
    virtual qb::Rx<bool>& calculationSurveyData() = 0;
    virtual qb::Rx<int>& roofsLength() = 0;
    // One field per roof: the panel power in Wp and the pieces, both grouped with "."; a free
    // description.
    virtual qb::RxList<TextField>& pvPanel() = 0;
    virtual qb::RxList<TextField>& quantityPv() = 0;
    virtual qb::RxList<TextField>& descPv() = 0;
    virtual TextFieldHolder& dcCable() = 0;
    virtual TextFieldHolder& acCable() = 0;
    virtual TextFieldHolder& inverterType() = 0;
    virtual TextFieldHolder& inverterQty() = 0;
    virtual qb::RxList<crm::calculation_detail::Image>& pvImage() = 0;
    // Wp and pieces over every roof, as `calculateTotal` last summed them.
    virtual qb::Rx<double>& totalPvPanel() = 0;
    virtual qb::Rx<double>& totalQuantityPv() = 0;
    virtual qb::Rx<bool>& isEdit() = 0;
    // Fills the calculation members for the open building, starting from empty ones.
    virtual QCoro::Task<bool> fetchLeadBuildingDetailCalculation() = 0;
    virtual void calculateTotal() = 0;
};
