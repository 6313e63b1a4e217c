#pragma once
// The one record loading behind the proposal, commission, bid and project loaders of the CRM and
// the bid screen's loader: each loader is a table of steps, run in its order; the first step
// whose value the record lacks (or cannot read as a number) ends the load. The steps fill the
// state objects of a `Target`, so any controller holding such state can load a record.
#include "platform/open_record.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;
struct CrmDocumentState;
struct CrmLeadDetailState;
struct CrmRecordState;
struct ProjectStageImages;
namespace qb {
class LatestLoad;
}
namespace bid::bid_detail {
struct BidDetail;
struct BidDetailResponseModel;
}
namespace project::project_detail {
struct ProjectDetail;
struct ProjectDetailResponseModel;
}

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
    DepositMinText,   // the text field alone
    TimelineImages,
    ProposedInstallation,
    EngineerLists,
    CostGroups,
    StageImages,      // the project's stages after the timeline
    FlexileaseTerms,  // years and deposit percent, both or neither
    FlexileaseDuration,
    FlexileaseDeposit,
    CurrentTotal,
    AmountAndVat,
    TotalFinal,
    Covers,
    ProductDirect,
    Documents,
    DirectDocuments,  // the documents only for a "Direct" lead type (emptied for any other)
};

// What a cost line is grouped by: the line's `type`, or the `name` of its product's category.
enum class CostKey { LineType, ProductCategory };

struct Variation {
    QList<Step> steps;
    // The commission fields start empty while the open stage is one of these.
    QList<QString> emptyCommissionIn;
    CostKey costKey = CostKey::LineType;
};

// A field a load writes: a field of the record's state group, written with the load's ticket, or a
// free one of a screen whose record state is not in groups.
template <class T>
class Field {
public:
    Field() = default;
    Field(qb::GroupRx<T>* field) : grouped_(field) {}
    Field(qb::Rx<T>* field) : free_(field) {}
    Field(qb::GroupRx<T>& field) : grouped_(&field) {}
    Field(qb::Rx<T>& field) : free_(&field) {}
    void set(const qb::RecordTicket& life, T v) const {
        if (grouped_) grouped_->set(life, std::move(v));
        else if (free_) free_->set(std::move(v));
    }

private:
    qb::GroupRx<T>* grouped_ = nullptr;
    qb::Rx<T>* free_ = nullptr;
};

// The state a load fills. The lead and project parts are only the CRM's; a variation that fills
// them runs only on a target that has them.
struct Target {
    // The opening the writes belong to. A screen that opens the record before it asks puts that
    // opening's ticket here first; one that opens it when the detail comes back good puts it here
    // as it opens, before the reply is applied.
    std::shared_ptr<qb::RecordTicket> life = std::make_shared<qb::RecordTicket>();
    CrmRecordState* record = nullptr;
    CrmDocumentState* documents = nullptr;
    // The flexilease terms of the offer.
    Field<int> depositAdjustment;
    Field<int> durationAdjustment;
    Field<double> currentTotal;
    Field<bool> directProject;
    // The busy flag of the latest load of the open record.
    qb::Rx<bool>* isLoadingDetail = nullptr;
    // The open record's stage when the reply is applied.
    const qb::RxRead<QString>* statusSub = nullptr;
    CrmLeadDetailState* lead = nullptr;
    ProjectStageImages* stages = nullptr;
    // Loads the record's documents into `documents` (the "Documents" step awaits it).
    std::function<QCoro::Task<>(QString)> fetchDocuments;
};

const Variation& proposal();
const Variation& commission();
const Variation& bid();
const Variation& project();
// The bid screen's own: surveyors, engineers, installation pictures, costs by product category,
// discount, years, deposit, running total, minimum deposit text, product flag, documents, total.
const Variation& bidScreen();
// The project screen's own: project type, surveyors, engineers, timeline, installation pictures,
// costs by line type, years, deposit, running total, the other stages, product flag, documents
// of a direct lead, total.
const Variation& projectScreen();

// Loads a bid into `target` and `holder`; only the latest load of `latest` (`ticket`) writes and
// clears the busy flag. True when the reply's `status` was.
QCoro::Task<bool> loadBid(QPointer<QObject> owner, Target target,
                          QCoro::Task<std::optional<bid::bid_detail::BidDetailResponseModel>> call,
                          const Variation& variation, Field<bid::bid_detail::BidDetail> holder,
                          const qb::LatestLoad& latest, int ticket);

// The same for a project.
QCoro::Task<bool> loadProject(QPointer<QObject> owner, Target target,
                              QCoro::Task<std::optional<project::project_detail::ProjectDetailResponseModel>> call,
                              const Variation& variation, Field<project::project_detail::ProjectDetail> holder,
                              const qb::LatestLoad& latest, int ticket);

}  // namespace crmload
