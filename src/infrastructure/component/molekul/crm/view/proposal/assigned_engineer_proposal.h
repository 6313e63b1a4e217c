#pragma once
// The proposal page's "Assigned Engineer" tab: the saved lead engineer and engineers of the open
// record, and for an administrator or a "Sales Veltaro" user in "Proposal" or "Proposal Revision"
// the buttons that open the two choice dialogs. It keeps nothing of its own: its body is made
// again from the CRM controller's fields whenever one it reads changes.
#include <QPointer>
#include <QWidget>

class CrmController;
namespace productoverview { class RebuildingBody; }
namespace qb { class TabState; }

class AssignedEngineerProposal : public QWidget {
    Q_OBJECT
public:
    // Starts the stage's record load (as every build of the tab does), then shows the body.
    explicit AssignedEngineerProposal(CrmController& controller, QWidget* parent = nullptr);

    // Not awaited: the lead list and proposal in "Proposal", the lead list and commission in
    // "Commission", nothing in another stage.
    static void loadRecord(CrmController& controller);
    // Loads again each time `tabs` comes back to `index`.
    void reloadOnReturnTo(qb::TabState* tabs, int index);

    // The body shown now.
    QWidget* body() const;

    // Who may choose engineers: an administrator or a "Sales Veltaro" user, in "Proposal" or
    // "Proposal Revision".
    static bool canAssign(const QString& role, const QString& stage);

private:
    QWidget* buildBody();
    QWidget* headingRow(const QString& text, const char* name, QWidget* right);
    QWidget* leadCard();
    QWidget* engineerArea();

    QPointer<CrmController> c_;
    productoverview::RebuildingBody* body_ = nullptr;
};
