#pragma once
// The open records of the report tests: a lead, a bid and a project of the one record shape, with
// contact, two-line site address, figures and a chat room, put on a `ReportTestHost`.
#include "report_test_host.h"

#include <optional>

namespace reporttest {

template <class Record>
void fillCommon(Record& r) {
    r.createdAt = QStringLiteral("2025-11-03T23:30:00.000000Z");
    r.proposeAt = QStringLiteral("2025-12-01T08:15:00+07:00");
    r.clientName = QStringLiteral("PT Surya Abadi");
    r.category = QStringLiteral("Commercial");
    r.type = QStringLiteral("On Grid");
    r.electricalUse = QStringLiteral("5");
    r.estimatedMonthlyBill = QStringLiteral("1500000");
    r.desc = QStringLiteral("Atap pabrik");
    r.priority = 2;
    r.contactAddress.emplace();
    r.contactAddress->name = QStringLiteral("Gudang Cikarang");
    r.contactAddress->address = QStringLiteral("Jl. Industri 5\nCikarang");
    r.contactAddress->latitude = QStringLiteral("-6.2");
    r.contactAddress->longitude = QStringLiteral("106.8");
    r.contact.emplace();
    r.contact->user.emplace();
    r.contact->user->firstName = QStringLiteral("Dewi");
    r.contact->user->lastName = QStringLiteral("Lestari");
    r.contact->user->email = QStringLiteral("dewi@example.test");
    typename decltype(r.chatRooms)::value_type room;
    room.id = QStringLiteral("room-1");
    room.projectId = QStringLiteral("chat-project-1");
    r.chatRooms.append(room);
    r.chatRooms.append(typename decltype(r.chatRooms)::value_type{});
}

inline crm::DataDetail lead() {
    crm::DataDetail r;
    fillCommon(r);
    r.leadNo = QStringLiteral("LD-0001");
    return r;
}

inline bid::BidDetailRecord bidOf(std::optional<qint64> version) {
    bid::BidDetailRecord r;
    fillCommon(r);
    r.bidNo = QStringLiteral("BD-0007");
    r.bidVersion = version;
    return r;
}

inline project::ProjectDetailRecord projectRecord() {
    project::ProjectDetailRecord r;
    fillCommon(r);
    r.projectNo = QStringLiteral("PRJ-0042");
    r.projectDate = QStringLiteral("2026-01-20");
    r.group.emplace();
    r.group->name = QStringLiteral("Korporasi");
    r.capacity = QStringLiteral("120.5");
    r.storageCapacity = QStringLiteral("40");
    r.contractNo = QString();
    r.totalFinal = QStringLiteral("125000000.00");
    return r;
}

// All three records on the host (the bid in version 3), the kind naming the one that is read.
inline void openRecord(ReportTestHost& h, const QString& kind) {
    h.lead = lead();
    h.bid = bidOf(3);
    h.project = projectRecord();
    h.kind = kind;
}

}  // namespace reporttest
