#pragma once
// A stage section's picture list as the panels read it: the list's change notification and a
// reader that gives its items. The CRM controller's and the project controller's stage lists
// both give one.
#include "infrastructure/component/molekul/crm/view/project/atom/stage_media_viewer.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_record_state.h"

#include <functional>

struct StagePictures {
    // Tells that the list was replaced; null for a list that never changes.
    const qb::RxSignal* changed = nullptr;
    std::function<QList<StageMediaItem>()> read;
};

StageMediaItem stageMediaItemOf(const CrmPicture& picture);

template <class Picture>
StagePictures stagePictures(const qb::RxRead<QList<Picture>>& list) {
    return {list.signal(), [&list] {
                QList<StageMediaItem> out;
                out.reserve(list().size());
                for (const Picture& p : list()) out.append(stageMediaItemOf(p));
                return out;
            }};
}
