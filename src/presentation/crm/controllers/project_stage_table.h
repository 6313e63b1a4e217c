#pragma once
// A project's stage sections: the timeline, the three logistic steps, the installation and the
// two commissioning tests, each its pictures filed under one (`category`, `category_sub`) pair.
// Every project loader and page reads this one table.
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_record_state.h"

#include <iterator>

// The open project's pictures, one list per stage section, record order kept.
struct ProjectStageImages {
    qb::RxList<CrmPicture> timelineImages;
    qb::RxList<CrmPicture> shippingImages;
    qb::RxList<CrmPicture> steppingImages;
    qb::RxList<CrmPicture> arrivalImages;
    qb::RxList<CrmPicture> installationImages;
    qb::RxList<CrmPicture> commissioningTestImages;
    qb::RxList<CrmPicture> runningTestImages;
};

namespace projectstages {

struct Section {
    const char16_t* category;
    const char16_t* categorySub;
    qb::RxList<CrmPicture> ProjectStageImages::*list;
};

// In stage order; the first is the timeline. "Commisioning" is spelt so in the data.
inline constexpr Section kSections[] = {
    {u"Timeline", u"Project Timeline Implementation", &ProjectStageImages::timelineImages},
    {u"Logistic", u"Shipping", &ProjectStageImages::shippingImages},
    {u"Logistic", u"Stepping", &ProjectStageImages::steppingImages},
    {u"Logistic", u"Arrival", &ProjectStageImages::arrivalImages},
    {u"Installation", u"Installation", &ProjectStageImages::installationImages},
    {u"Commisioning", u"Commissioning Test", &ProjectStageImages::commissioningTestImages},
    {u"Commisioning", u"Running Test & Training", &ProjectStageImages::runningTestImages},
};
inline constexpr const Section& kTimeline = kSections[0];
inline constexpr int kSectionCount = int(std::size(kSections));

}  // namespace projectstages
