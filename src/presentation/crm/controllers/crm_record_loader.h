#pragma once
// The one record loading behind the proposal, commission, bid and project loaders: each loader
// is a table of steps, run in its order; the first step whose value the record lacks (or cannot
// read as a number) ends the load (crm_controller*.cpp only).
#include <QList>
#include <QString>

namespace crmload {

enum class Step {
    SelfSurveyFlag,
    Priority,
    DirectProject,
    EngineerRequest,
    CostRequest,
    DiscountPercent,
    SurveyorApproved,
    DepositStatus,
    CommissionFields,
    CommissionTotal,
    CommissionRequest,
    DepositMin,       // the text field and the value
    DepositMinValue,  // the value alone
    TimelineImages,
    ProposedInstallation,
    EngineerLists,
    CostGroups,
    StageImages,      // the project's stages after the timeline
    FlexileaseTerms,  // years and deposit percent
    CurrentTotal,
    AmountAndVat,
    TotalFinal,
    Covers,
    ProductDirect,
    Documents,
};

struct Variation {
    QList<Step> steps;
    // The commission fields start empty while the open stage is one of these.
    QList<QString> emptyCommissionIn;
};

const Variation& proposal();
const Variation& commission();
const Variation& bid();
const Variation& project();

}  // namespace crmload
