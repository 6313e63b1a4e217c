/*
 * Creates host records and moves them to and from numbered storage slots.
 */
#include "datalayers/models/engineertabs/host_list.h"

#include "platform/uuid_v1.h"

namespace engineertabs {

// The values are matched to the members by position, so this list must follow the declaration
// order of HostList.
HostList HostList::create(const QString& nameHost, const QString& description, bool isCompleted) {
    return HostList{qb::uuidV1(), nameHost, description, isCompleted, QDateTime::currentDateTime()};
}

// Slots 0 to 4 must mean the same here and in read; changing one number alone would load values
// into the wrong members.
void HostListAdapter::write(qb::FieldWriter& writer, const HostList& host) const {
    writer.write(0, host.id);
    writer.write(1, host.nameHost);
    writer.write(2, host.description);
    writer.write(3, host.isCompleted);
    writer.write(4, host.createdAt);
}

HostList HostListAdapter::read(const qb::FieldReader& reader) const {
    HostList h;
    h.id = reader.read(0).toString();
    h.nameHost = reader.read(1).toString();
    h.description = reader.read(2).toString();
    h.isCompleted = reader.read(3).toBool();
    h.createdAt = reader.read(4).toDateTime();
    return h;
}

}  // namespace engineertabs
