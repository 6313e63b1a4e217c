#pragma once
// The record dialog: the opened record's name over the pages its stage offers. An entry closes
// the dialog and opens its page; a page that leaves closes the CRM screen with it. Any record
// screen shows its own menu in it (the bid screen's "Bid Report" link).
#include <QString>

#include <functional>

class CrmController;
class QWidget;
namespace crmopen {
struct Entry;
struct Menu;
}

class CrmRecordDialog {
public:
    // Shows `controller->recordMenu()`; returns the dialog's route id.
    static int show(CrmController* controller);
    // Shows `menu`; a tile closes the dialog, then `choose` runs with its entry. Returns the
    // dialog's route id.
    static int show(const crmopen::Menu& menu, std::function<void(const crmopen::Entry&)> choose);
    // What one entry does once the dialog is closed.
    static void choose(CrmController* controller, const crmopen::Entry& entry);
    // "Print Report" of the lead, bid and project menus: the open record's connections and
    // buildings start loading and the print page opens over the CRM screen.
    static void openPrintReport(CrmController* controller);
    // The page of an entry, made with the controller (and title).
    static QWidget* pageFor(CrmController* controller, const crmopen::Entry& entry);
    // Closes an entry's page to go on within the CRM screen (the lead form, the next stage's
    // page): a deep link's "/crm" then stays, since the user has not left. Only a close without
    // this (the back arrow, Escape) takes "/crm" with the page.
    static bool closeStaying(int pageRouteId);
};
