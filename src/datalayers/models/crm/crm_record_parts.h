#pragma once
// The parts of a bid's, a project's or an installation job's record that the record screens hold
// in the lead's types (pictures, engineers, covers, surveyors; the keys are the same). They are
// read straight from the reply where the call frame reads it, off the window's thread for a large
// one, so a screen never converts them as it opens the record.
#include "datalayers/models/crm/lead_detail_response_model.h"

#include <memory>

namespace crm::record_parts {

struct People {
    QList<lead_detail::Engineer> engineers;
    QList<lead_detail::Cover> covers;
    QList<lead_detail::Surveyor> surveyors;
    static constexpr auto fields = std::tuple{qb::field("engineers", &People::engineers),
                                              qb::field("covers", &People::covers),
                                              qb::field("surveyors", &People::surveyors)};
};

}  // namespace crm::record_parts

namespace crm {

struct RecordParts {
    // Each absent when the reply's part does not read in the lead's type.
    std::optional<QList<lead_detail::Cover>> pictures;
    std::optional<record_parts::People> people;
};

// Where a record keeps its pictures.
enum class PicturesKey { ImageInstallations, Images };

// The parts of the record in `reply`'s `data`; with `picturesOnly` only the pictures. Nothing
// when there is no `data` object.
std::shared_ptr<const RecordParts> readRecordParts(const qb::Json& reply, PicturesKey key, bool picturesOnly = false);

}  // namespace crm
