#pragma once
// The dark band over a building's read-only pages: the record line of the building's lead, bid
// or project over the contact address of the host's matching record. A building without record,
// or an address without text, leaves its line empty.
#include <QString>

class BuildingReportHost;
class QWidget;

namespace buildingband {
// "<lead_no> <client>", "<bid_no>[ v<version>] <client>" (the version only when it is not 1) or
// "<project_no> <client>", by the record's status.
QString recordLine(BuildingReportHost& host);
// "<name> - <address>" of the contact address, the address on one line.
QString addressLine(BuildingReportHost& host);
// The record line of a lead's survey page: "<bid_no> <client>" when the record is a bid, else
// "<lead_no> <client>".
QString leadRecordLine(BuildingReportHost& host);
QWidget* build(BuildingReportHost& host);
QWidget* build(BuildingReportHost& host, const QString& recordLine);
// The light grey line under the building row of both pages.
QWidget* divider();
}  // namespace buildingband
