#pragma once
// The parts of a bid's, a project's or an installation job's record that the record screens hold
// in the lead's types (pictures, engineers, covers, surveyors; the keys are the same), converted
// through the record writer and reader. A record of thousands of pictures takes a while to
// convert, so a large one is converted on a worker and handed back to the window's thread.
#include "datalayers/models/crm/lead_detail_response_model.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

namespace crm {

struct RecordParts {
    QList<lead_detail::Cover> pictures;       // report pictures and, for a project, its stages'
    QList<lead_detail::Cover> stagePictures;  // `images` where a record also has installation pictures
    QList<lead_detail::Engineer> engineers;
    QList<lead_detail::Cover> covers;
    QList<lead_detail::Surveyor> surveyors;
};

// `all` in the lead's type `To`; an item that does not read so is left out.
template <class To, class List>
QList<To> recastList(const List& all) {
    if constexpr (std::is_same_v<typename List::value_type, To>) {
        return all;
    } else {
        QList<To> out;
        out.reserve(all.size());
        for (const auto& item : all)
            if (auto converted = qb::fromJson<To>(qb::toJson(item))) out.append(std::move(*converted));
        return out;
    }
}

// Up to this many items a record converts in place: the hand-over to a worker costs more.
inline constexpr qsizetype kPartsInPlace = 64;

// `convert()` on a worker when `items` is over the in-place bound, else at once.
template <class Convert>
QCoro::Task<RecordParts> convertedParts(Convert convert, qsizetype items) {
    if (items <= kPartsInPlace) co_return convert();
    // Named, not a temporary of the co_await: GCC 12 mishandles those across the suspension.
    QFuture<RecordParts> converting = QtConcurrent::run(std::move(convert));
    co_return co_await converting;
}

}  // namespace crm
