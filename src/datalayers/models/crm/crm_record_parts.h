#pragma once
// The parts of a bid's, a project's or an installation job's record that the record screens hold
// in the lead's types (pictures, engineers, covers, surveyors; the keys are the same). Each record
// makes them once in its afterRead, where the call frame reads the reply: on a worker for a
// large one, so no list is converted on the window's thread.
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "platform/record_recast.h"

namespace crm {

struct RecordParts {
    QList<lead_detail::Cover> pictures;       // report pictures and, for a project, its stages'
    QList<lead_detail::Cover> stagePictures;  // `images` where a record also has installation pictures
    QList<lead_detail::Engineer> engineers;
    QList<lead_detail::Cover> covers;
    QList<lead_detail::Surveyor> surveyors;
};

// The record's parts, or empty ones for a record that was never read (a default record).
inline const RecordParts& partsOrEmpty(const std::shared_ptr<const RecordParts>& parts) {
    static const RecordParts empty;
    return parts ? *parts : empty;
}

}  // namespace crm
