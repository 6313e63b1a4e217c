#pragma once
// The dark band over a building's read-only pages: the record line of the building's lead, bid
// or project over the contact address of the host's matching record. A building without record,
// or an address without text, leaves its line empty.
#include <QPointer>
#include <QString>

#include <functional>

class BuildingReportHost;
struct TextStyle;
class GlobalAppBar;
class QHBoxLayout;
class QLabel;
class QObject;
class QVBoxLayout;
class QWidget;

namespace buildingband {
// How the record line numbers the record: the editable pages know only leads and bids; the
// category picture twins fall back to the lead number.
enum class Numbering { Report, Editable, ReportLeadFallback };
// Report: "<lead_no> <client>", "<bid_no>[ v<version>] <client>" (the version only when it is
// not 1) or "<project_no> <client>", by the record's status. Editable: "<bid_no> <client>" for a
// "Bid", else "<lead_no> <client>". ReportLeadFallback: "<project_no> <client>" for a "Project",
// the bid as Report, else "<lead_no> <client>".
QString recordLine(BuildingReportHost& host, Numbering numbering = Numbering::Report);
// "<name> - <address>" of the contact address, the address on one line.
QString addressLine(BuildingReportHost& host);
QWidget* build(BuildingReportHost& host, Numbering numbering = Numbering::Report);
// The light grey line under the building row of both pages.
QWidget* divider();

// A label of a building page, named `name`.
QLabel* label(const QString& text, const TextStyle& style, const char* name);
// The column of a page card's inside: the band first; `inner` is the widget that holds it.
QVBoxLayout* bodyColumn(BuildingReportHost& host, Numbering numbering, QWidget*& inner);
// The row of the building's name (objectName `name`), for the controls that follow it.
QHBoxLayout* nameRow(BuildingReportHost& host, const char* name);

// A building page's frame: the app bar with `title` over a padded box, which is returned; the
// app bar goes into `appBar`.
QVBoxLayout* pageFrame(QWidget* page, const QString& title, GlobalAppBar** appBar);
// Runs `redraw` on every change of what the band shows and of the stage and signed-in user.
void onBandChange(BuildingReportHost& host, const QObject* context, const std::function<void()>& redraw);
// Puts `inner` in a page card named `name` into `box` in place of `body`. The old body leaves at
// once and is deleted later, so a press that caused the change finishes its handler.
void replaceBody(QPointer<QWidget>& body, QVBoxLayout* box, QWidget* inner, const QString& name);
}  // namespace buildingband
