#pragma once
// Sample bids, projects, flexilease rates and contacts, shared by the tests and the demo back end.
#include "platform/record.h"

#include <QString>
#include <QStringList>

namespace sample {

// Stage codes "0" offer, "1" revised, "2" rejected, "3" approval; "" is every bid.
qb::Json bidList(const QString& stage);
// The full bid of `id` ("b-101" ... ), with contact, surveyors, engineers, costs and pictures.
qb::Json bidDetail(const QString& id);
qb::Json bidConnections(const QString& id);
qb::Json flexileaseRates();
qb::Json projectList();
// "p-201" is a direct project, "p-202" one converted from a bid; both carry stage pictures.
qb::Json projectDetail(const QString& id);
qb::Json contactList();
qb::Json contactAddresses(const QString& contactId);

// The ids the sample knows.
QStringList bidIds();
QStringList projectIds();
QStringList contactIds();

// Wraps data in the reply envelope.
qb::Json ok(qb::Json data, const char* message = "Success");
qb::Json page(qb::Json rows, const QString& path);

}  // namespace sample
