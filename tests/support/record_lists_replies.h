#pragma once
// Replies of the lists that belong to one open record (buildings, contact persons, documents,
// connections, a connection's specification), made from the record id asked for, for the tests
// that let a late reply of one record land under another.
#include "fake_backend.h"

#include <QString>

#include <functional>

namespace recordlists {

// Connection "c<record>" is record <record>'s; its specification's capacity is `capacity(record)`.
QString connectionOf(const QString& record);
QString capacityOf(const QString& record);

// Serves the lists of any record; those of a record `fails` names are refused.
void serve(FakeBackend& b, std::function<bool(const QString& record)> fails);

}  // namespace recordlists
