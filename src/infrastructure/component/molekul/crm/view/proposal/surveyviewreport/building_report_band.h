#pragma once
// The dark band over a building's read-only pages: the record line of the building's lead, bid
// or project over the contact address of the host's matching record. A building without record,
// or an address without text, leaves its line empty.
#include <QString>

class BuildingReportHost;
class QWidget;

namespace buildingband {
// Which number the record line shows for the building's `project.status`.
enum class RecordRule {
    // "Lead": the lead number; "Bid": the bid number with its version; else the project number.
    Report,
    // "Project": the project number; "Bid": the bid number with its version; else the lead
    // number (the category picture twins).
    ReportLeadFallback,
    // "Bid": the bid number, never a version; else the lead number (the editable pages).
    Editable,
};
// "<number> <client>"; a bid's version follows as " v<version>" only when it is present and not 1.
QString recordLine(BuildingReportHost& host, RecordRule rule = RecordRule::Report);
// "<name> - <address>" of the contact address, the address on one line.
QString addressLine(BuildingReportHost& host);
QWidget* build(BuildingReportHost& host, RecordRule rule = RecordRule::Report);
// The light grey line under the building row of both pages.
QWidget* divider();
}  // namespace buildingband
