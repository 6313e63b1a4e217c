#pragma once
// The tab area of the lead detail page on the controller's `controllerSurvey`: "Assigned Survey",
// "Survey Result" and "Grid Connection". The views change only through the tab bar. The
// "Grid Connection" view is built each time its tab opens (its list loads then), never before.
#include <QPointer>
#include <QWidget>

class CrmController;
class QStackedWidget;
class QTabBar;

class LeadContentView : public QWidget {
    Q_OBJECT
public:
    explicit LeadContentView(CrmController* controller, QWidget* parent = nullptr);
    QTabBar* tabBar() const { return tabs_; }
    QStackedWidget* pages() const { return pages_; }

private:
    void showTab(int index);
    QPointer<CrmController> controller_;
    QWidget* gridSlot_ = nullptr;
    QPointer<QWidget> grid_;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
};
