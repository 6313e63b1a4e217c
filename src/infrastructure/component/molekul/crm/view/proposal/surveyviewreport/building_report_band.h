#pragma once
// The dark band over a building's read-only pages: the record line of the building's lead, bid
// or project over the contact address of the host's matching record. A building without record,
// or an address without text, leaves its line empty.
#include <QString>

class BuildingReportHost;
class QWidget;

namespace buildingband {
// How the record line numbers the record: the editable pages know only leads and bids.
enum class Numbering { Report, Editable };
// Report: "<lead_no> <client>", "<bid_no>[ v<version>] <client>" (the version only when it is
// not 1) or "<project_no> <client>", by the record's status. Editable: "<bid_no> <client>" for a
// "Bid", else "<lead_no> <client>".
QString recordLine(BuildingReportHost& host, Numbering numbering = Numbering::Report);
// "<name> - <address>" of the contact address, the address on one line.
QString addressLine(BuildingReportHost& host);
QWidget* build(BuildingReportHost& host, Numbering numbering = Numbering::Report);
// The light grey line under the building row of both pages.
QWidget* divider();
}  // namespace buildingband
