#pragma once
// The survey and grid-connection reply records, declared for headers that only name them.
namespace crm {
namespace building_list { struct LeadBuildingListResponseModel; }
namespace building_detail { struct LeadBuildingDetailResponseModel; }
namespace calculation_detail { struct LeadBuildingSubcategoryCalculationDetailResponseModel; }
namespace other_detail { struct LeadBuildingSubcategoryOtherDetailResponse; }
namespace contact_person_list { struct LeadContactEngineerLeadListResponseModel; }
namespace add_image { struct AddImageResponseModel; }
namespace connection_list { struct ConnectionListResponseModel; }
namespace connection_add { struct ConnectionAddResponseModel; }
namespace technical_data { struct LeadConnectionDetailTechnicalSpesificationResponseModel; }
namespace year_enjoy { struct LeadConnectionDetailYearEnjoyResponseModel; }
namespace bill_list { struct LeadConnectionDetailBillResponseModel; }
namespace bill_detail { struct LeadConnectionEditDetailBillResponseModel; }
namespace rate_list { struct RateResponseModel; }
using LeadBuildingListResponseModel = building_list::LeadBuildingListResponseModel;
using LeadBuildingDetailResponseModel = building_detail::LeadBuildingDetailResponseModel;
using LeadBuildingSubcategoryCalculationDetailResponseModel =
    calculation_detail::LeadBuildingSubcategoryCalculationDetailResponseModel;
using LeadBuildingSubcategoryOtherDetailResponse = other_detail::LeadBuildingSubcategoryOtherDetailResponse;
using LeadContactEngineerLeadListResponseModel = contact_person_list::LeadContactEngineerLeadListResponseModel;
using AddImageResponseModel = add_image::AddImageResponseModel;
using ConnectionListResponseModel = connection_list::ConnectionListResponseModel;
using ConnectionAddResponseModel = connection_add::ConnectionAddResponseModel;
using LeadConnectionDetailTechnicalSpesificationResponseModel =
    technical_data::LeadConnectionDetailTechnicalSpesificationResponseModel;
using LeadConnectionDetailYearEnjoyResponseModel = year_enjoy::LeadConnectionDetailYearEnjoyResponseModel;
using LeadConnectionDetailBillResponseModel = bill_list::LeadConnectionDetailBillResponseModel;
using LeadConnectionEditDetailBillResponseModel = bill_detail::LeadConnectionEditDetailBillResponseModel;
using RateResponseModel = rate_list::RateResponseModel;
}  // namespace crm
