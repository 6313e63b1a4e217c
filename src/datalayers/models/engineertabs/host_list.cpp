#include "datalayers/models/engineertabs/host_list.h"

#include "platform/uuid_v1.h"

namespace engineertabs {

HostList HostList::create(const QString& nameHost, const QString& description, bool isCompleted) {
    return HostList{qb::uuidV1(), nameHost, description, isCompleted, QDateTime::currentDateTime()};
}

void HostListAdapter::write(qb::FieldWriter& writer, const HostList& host) const {
    writer.write(0, host.id);
    writer.write(1, host.nameHost);
    writer.write(2, host.description);
    writer.write(3, host.isCompleted);
    writer.write(4, host.createdAt);
}

std::optional<HostList> HostListAdapter::read(const qb::FieldReader& reader) const {
    auto id = reader.text(0);
    auto nameHost = reader.text(1);
    auto description = reader.text(2);
    auto isCompleted = reader.boolean(3);
    auto createdAt = reader.dateTime(4);
    if (!id || !nameHost || !description || !isCompleted || !createdAt) return std::nullopt;
    return HostList{*id, *nameHost, *description, *isCompleted, *createdAt};
}

}  // namespace engineertabs
