#pragma once
// The detail call of a record whose screens hold parts of it in the lead's types: the parts are
// read with the reply, where the frame reads it (off the window's thread when large).
#include "datalayers/models/crm/crm_record_parts.h"
#include "datalayers/service/remote/id_guard.h"
#include "datalayers/service/remote/reply_reading.h"

namespace qb {

// As callWithId; the record read (its `data`) also carries its `screenParts`.
template <Record R>
QCoro::Task<std::optional<R>> callWithParts(const CallFrame& frame, const QString& id, Request request,
                                            crm::PicturesKey key, bool picturesOnly = false) {
    if (!isSendableId(id)) return noReply<R>();
    return sendReading<R>(frame, std::move(request), [key, picturesOnly](const Json& json) {
        auto reply = fromJson<R>(json);
        if (reply && reply->data) reply->data->screenParts = crm::readRecordParts(json, key, picturesOnly);
        return reply;
    });
}

}  // namespace qb
