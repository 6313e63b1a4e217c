#pragma once
// The survey of the open record, building by building: the open building with its pictures split
// into the ten sub-category lists, the five completion values, its "Others" subjects and PV
// calculation with their editable fields, and the fields of the building and upload dialogs.
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "datalayers/models/crm/other_detail.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_record_state.h"

#include <QString>

using CrmSurveyPicture = crm::building_detail::Image;

struct CrmSurveyState {
    qb::Rx<QString> buildingId;
    // The add and edit dialogs put a fresh (or prefilled) field here each time they open.
    TextFieldHolder buildingName;
    TextFieldHolder searchBuilding;
    qb::Rx<crm::building_detail::BuildingDetail> buildingDetail;
    // "Outside", "Inside", "Electrical", "Others" or "Calculation": the category page opened last.
    qb::Rx<QString> nameCategorySurvey;

    // The pictures of the ten sub-categories, in the order of the sub-category table.
    qb::RxList<CrmSurveyPicture> outsideOne;
    qb::RxList<CrmSurveyPicture> outsideTwo;
    qb::RxList<CrmSurveyPicture> outsideThree;
    qb::RxList<CrmSurveyPicture> outsideFour;
    qb::RxList<CrmSurveyPicture> insideOne;
    qb::RxList<CrmSurveyPicture> electricalOne;
    qb::RxList<CrmSurveyPicture> electricalTwo;
    qb::RxList<CrmSurveyPicture> electricalThree;
    qb::RxList<CrmSurveyPicture> electricalFour;
    qb::RxList<CrmSurveyPicture> electricalFive;

    // Completion of the five categories, 0 to 100.
    qb::Rx<double> outsideValue{0};
    qb::Rx<double> insideValue{0};
    qb::Rx<double> electricalValue{0};
    qb::Rx<double> othersValue{0};
    qb::Rx<double> calculationValue{0};

    qb::RxList<crm::other_detail::Datum> otherBuildingSurvey;
    TextFieldHolder subjectOther;

    // The PV calculation: one Wp, panel and description field per roof, the cable and inverter
    // fields, the calculation's pictures and the totals.
    qb::Rx<crm::calculation_detail::DataCalculation> calculationDetail;
    qb::Rx<bool> calculationSurveyData{false};
    qb::Rx<int> roofsLength{0};
    qb::RxList<CrmTextField> pvPanel;
    qb::RxList<CrmTextField> quantityPv;
    qb::RxList<CrmTextField> descPv;
    TextFieldHolder dcCable;
    TextFieldHolder acCable;
    TextFieldHolder inverterType;
    TextFieldHolder inverterQty;
    qb::RxList<crm::calculation_detail::Image> pvImage;
    qb::Rx<double> totalPvPanel{0};
    qb::Rx<double> totalQuantityPv{0};
    qb::RxList<QString> roofsJson;

    // True once the files list holds a choice (possibly emptied by a successful upload); an
    // upload without one sends nothing. The files themselves are the project state's
    // `imageFileMulti`, which every multi-file upload shares.
    qb::Rx<bool> imageFileMultiChosen{false};
    // True while `imageFileMulti` holds what the calculation's attach dialog chose; a pick left
    // there by another dialog is not the calculation's.
    qb::Rx<bool> calculationFilesChosen{false};
};
