#pragma once
// The product tab of the proposal page: the Direct/Indirect toggle and a body chosen by the
// record's lead type and stage (the product groups with their totals, discount and shop, or the
// final price with its quotation documents). It keeps nothing of its own: it is rebuilt from the
// CRM controller's fields whenever one it reads changes.
#include <QPointer>
#include <QWidget>

class AnimatedToggle;
class CrmController;
namespace productoverview { class RebuildingBody; }
namespace qb { class TabState; }

class ProductOverviewProposalView : public QWidget {
    Q_OBJECT
public:
    // Starts the stage's record load (as every build of the tab does), then shows the body.
    explicit ProductOverviewProposalView(CrmController& controller, QWidget* parent = nullptr);

    // The record load of the open stage, not awaited: the lead list and proposal in "Proposal",
    // the lead list and commission in "Commission", the bid list and bid in the bid stages.
    static void loadRecord(CrmController& controller);
    // Loads again each time `tabs` comes back to `index` (the tab is built anew then).
    void reloadOnReturnTo(qb::TabState* tabs, int index);

    AnimatedToggle* toggle() const { return toggle_; }
    // The body shown now.
    QWidget* body() const;

private:
    QWidget* buildBody();
    QWidget* directBody();
    QWidget* indirectBody();
    QWidget* settingProductFinal();
    QWidget* discountPanel(bool revision);
    void openShop(bool changingProducts);

    QPointer<CrmController> c_;
    AnimatedToggle* toggle_ = nullptr;
    QWidget* toggleRow_ = nullptr;
    productoverview::RebuildingBody* body_ = nullptr;
};
