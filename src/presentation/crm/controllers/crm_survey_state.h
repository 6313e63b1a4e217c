#pragma once
// The survey of the open record, building by building: its buildings, the open building with its pictures split
// into the ten sub-category lists, the five completion values, its "Others" subjects and PV
// calculation with their editable fields. Every field here is emptied by the record's opening;
// opening another building empties the building's fields (`surveyreads::clearBuildingFields`).
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "datalayers/models/crm/other_detail.h"
#include "infrastructure/component/atom/textfield/group_text_field.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"
#include "platform/state_group.h"
#include "presentation/crm/controllers/crm_record_state.h"

#include <QString>

using CrmSurveyPicture = crm::building_detail::Image;

struct CrmSurveyState : qb::Group<CrmSurveyState> {
    using Group::Group;

    // The record's buildings, and the one open.
    qb::GroupRxList<crm::building_list::Datum> buildingList;
    qb::GroupRx<QString> buildingId;
    qb::GroupRx<crm::building_detail::BuildingDetail> buildingDetail;
    // "Outside", "Inside", "Electrical", "Others" or "Calculation": the category page opened last.
    qb::GroupRx<QString> nameCategorySurvey;

    // The pictures of the ten sub-categories, in the order of the sub-category table.
    qb::GroupRxList<CrmSurveyPicture> outsideOne;
    qb::GroupRxList<CrmSurveyPicture> outsideTwo;
    qb::GroupRxList<CrmSurveyPicture> outsideThree;
    qb::GroupRxList<CrmSurveyPicture> outsideFour;
    qb::GroupRxList<CrmSurveyPicture> insideOne;
    qb::GroupRxList<CrmSurveyPicture> electricalOne;
    qb::GroupRxList<CrmSurveyPicture> electricalTwo;
    qb::GroupRxList<CrmSurveyPicture> electricalThree;
    qb::GroupRxList<CrmSurveyPicture> electricalFour;
    qb::GroupRxList<CrmSurveyPicture> electricalFive;

    // Completion of the five categories, 0 to 100.
    qb::GroupRx<double> outsideValue{0};
    qb::GroupRx<double> insideValue{0};
    qb::GroupRx<double> electricalValue{0};
    qb::GroupRx<double> othersValue{0};
    qb::GroupRx<double> calculationValue{0};

    qb::GroupRxList<crm::other_detail::Datum> otherBuildingSurvey;

    // The PV calculation: one Wp, panel and description field per roof, the cable and inverter
    // fields, the calculation's pictures and the totals.
    qb::GroupRx<crm::calculation_detail::DataCalculation> calculationDetail;
    qb::GroupRx<bool> calculationSurveyData{false};
    qb::GroupRx<int> roofsLength{0};
    qb::GroupRxList<CrmTextField> pvPanel;
    qb::GroupRxList<CrmTextField> quantityPv;
    qb::GroupRxList<CrmTextField> descPv;
    GroupTextField dcCable;
    GroupTextField acCable;
    GroupTextField inverterType;
    GroupTextField inverterQty;
    qb::GroupRxList<crm::calculation_detail::Image> pvImage;
    qb::GroupRx<double> totalPvPanel{0};
    qb::GroupRx<double> totalQuantityPv{0};
    qb::GroupRxList<QString> roofsJson;

    // ---- Outlive an opening (free fields) ----
    // Text being typed: the add and edit dialogs put a fresh (or prefilled) field here each time
    // they open; the building search is the page's own.
    TextFieldHolder buildingName;
    TextFieldHolder searchBuilding;
    TextFieldHolder subjectOther;
    // They follow the files picked for an upload, which the user keeps (`imageFileMulti`).
    // True once the files list holds a choice (possibly emptied by a successful upload); an
    // upload without one sends nothing.
    qb::Rx<bool> imageFileMultiChosen{false};
    // True while `imageFileMulti` holds what the calculation's attach dialog chose; a pick left
    // there by another dialog is not the calculation's.
    qb::Rx<bool> calculationFilesChosen{false};
};
