#pragma once
// The dark band over a building's read-only pages: the record line of the building's lead, bid
// or project over the contact address of the host's matching record. A building without record,
// or an address without text, leaves its line empty.
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class BuildingReportHost;
struct TextStyle;
class GlobalAppBar;
class QHBoxLayout;
class QLabel;
class QObject;
class QVBoxLayout;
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
// The same of one contact address's two parts; empty without address text.
QString addressText(const std::optional<QString>& name, const std::optional<QString>& address);
QWidget* build(BuildingReportHost& host, RecordRule rule = RecordRule::Report);
// The light grey line under the building row of both pages.
QWidget* divider();

// A label of a building page, named `name`.
QLabel* label(const QString& text, const TextStyle& style, const char* name);
// The column of a page card's inside: the band first; `inner` is the widget that holds it.
QVBoxLayout* bodyColumn(BuildingReportHost& host, RecordRule rule, QWidget*& inner);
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
