#pragma once
// The lead detail page, pushed over the CRM screen: the info panel (3 parts of the width) beside
// the tabs (7 parts). It follows the controller's `statusSub`.
#include <QPointer>
#include <QWidget>

class CrmController;
class GlobalAppBar;

class LeadDetail : public QWidget {
    Q_OBJECT
public:
    explicit LeadDetail(CrmController* controller, QWidget* parent = nullptr);
    CrmController* controller() const { return controller_; }
    GlobalAppBar* appBar() const { return appBar_; }
    // The page's route.
    int routeId() const { return routeId_; }

    // Pushes the page with the controller; returns its route id.
    static int open(CrmController* controller);
    // "Lead Details" in "Draft", "Lead Survey" in every other stage.
    static QString titleFor(const QString& statusSub);

private:
    QPointer<CrmController> controller_;
    GlobalAppBar* appBar_ = nullptr;
    int routeId_ = 0;
};
