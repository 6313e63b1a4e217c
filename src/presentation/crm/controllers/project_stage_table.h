#pragma once
// A project's stage sections: the timeline, the three logistic steps, the installation and the
// two commissioning tests, each its pictures filed under one (`category`, `category_sub`) pair.
// Every project loader and page reads this one table.
#include "platform/rx.h"
#include "platform/state_group.h"
#include "presentation/crm/controllers/crm_record_state.h"

#include <iterator>

// The open project's pictures, one list per stage section, record order kept; emptied by each
// opening.
struct ProjectStageImages : qb::Group<ProjectStageImages> {
    using Group::Group;
    qb::GroupRxList<CrmPicture> timelineImages;
    qb::GroupRxList<CrmPicture> shippingImages;
    qb::GroupRxList<CrmPicture> steppingImages;
    qb::GroupRxList<CrmPicture> arrivalImages;
    qb::GroupRxList<CrmPicture> installationImages;
    qb::GroupRxList<CrmPicture> commissioningTestImages;
    qb::GroupRxList<CrmPicture> runningTestImages;
};

namespace projectstages {

struct Section {
    const char16_t* category;
    // Also the section's heading on the project pages.
    const char16_t* categorySub;
    qb::GroupRxList<CrmPicture> ProjectStageImages::*list;
    // The project pages' tab that holds the section.
    int tab;
    bool showDate;
    // Shown under the section's notes; null for none.
    const char16_t* note;
};

inline constexpr const char16_t* kShippingNote = u"Foto bukti saat pengiriman";

// In stage order; the first is the timeline. "Commisioning" is spelt so in the data.
inline constexpr Section kSections[] = {
    {u"Timeline", u"Project Timeline Implementation", &ProjectStageImages::timelineImages, 0, false, nullptr},
    {u"Logistic", u"Shipping", &ProjectStageImages::shippingImages, 1, true, kShippingNote},
    {u"Logistic", u"Stepping", &ProjectStageImages::steppingImages, 1, true, kShippingNote},
    {u"Logistic", u"Arrival", &ProjectStageImages::arrivalImages, 1, true, kShippingNote},
    {u"Installation", u"Installation", &ProjectStageImages::installationImages, 2, true, nullptr},
    {u"Commisioning", u"Commissioning Test", &ProjectStageImages::commissioningTestImages, 3, true, nullptr},
    {u"Commisioning", u"Running Test & Training", &ProjectStageImages::runningTestImages, 3, true, nullptr},
};

// The project pages' tab titles; "Commissiong" is written so on screen.
inline constexpr const char16_t* kTabTitles[] = {u"Project Timeline Implementation", u"Logistic", u"Installation",
                                                 u"Commissiong"};
inline constexpr int kTabCount = int(std::size(kTabTitles));
inline constexpr const Section& kTimeline = kSections[0];
inline constexpr int kSectionCount = int(std::size(kSections));

}  // namespace projectstages
