#pragma once
// The lead list of the CRM: header with the sort and the export, the search with "Add Lead" and
// "Delete Lead", one page of lead cards (placeholders while loading, an empty state when there
// are none) and the page bar.
#include "infrastructure/component/molekul/crm/view/crm_sort_sheet.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class CrmController;
class InputVeltaroSufix;
class LeadCard;
class PageBar;
class QHBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

class LeadsView : public QWidget {
    Q_OBJECT
public:
    explicit LeadsView(CrmController* controller, QWidget* parent = nullptr);
    CrmController* controller() const { return controller_; }
    InputVeltaroSufix* search() const { return search_; }
    PageBar* pageBar() const { return pageBar_; }
    QList<LeadCard*> cards() const { return cards_; }

    // "Add Lead": the lead form with empty values.
    static void addLead(CrmController* controller);
    // "Delete Lead": the confirmation, then the deletion and the reload.
    static int confirmDelete(CrmController* controller);
    // The confirmation of the CRM lists under `heading`: "Delete" deletes every ticked row, then
    // `reload` runs whatever the outcome. Returns the dialog's route id.
    static int confirmDelete(CrmController* controller, const QString& heading, CrmReload reload);
    // The printer icon: the export, then saving its file where the user picks.
    static QCoro::Task<> exportLeads(QPointer<CrmController> controller, QPointer<QWidget> context);
    // The same for the list whose export `fetchExport` runs.
    static QCoro::Task<> exportList(QPointer<CrmController> controller, QPointer<QWidget> context,
                                    QCoro::Task<> (CrmController::*fetchExport)());
    // The header's sort and export buttons (40 square, a 24 icon).
    static QToolButton* headerButton(const QString& icon, const QString& name);

private:
    void rebuildHeader();
    void rebuildSearch();
    void updateButtons();
    void rebuildBody();
    void updateChecks();
    void rebuildPageBar();

    QPointer<CrmController> controller_;
    QHBoxLayout* headerActions_ = nullptr;
    QWidget* chip_ = nullptr;
    QHBoxLayout* searchRow_ = nullptr;
    InputVeltaroSufix* search_ = nullptr;
    QWidget* addButton_ = nullptr;
    QWidget* deleteButton_ = nullptr;
    QScrollArea* body_ = nullptr;
    QList<LeadCard*> cards_;
    QVBoxLayout* pageBarBox_ = nullptr;
    PageBar* pageBar_ = nullptr;
};
