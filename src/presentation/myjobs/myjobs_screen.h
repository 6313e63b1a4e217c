#pragma once
// The page of "/myjobs": the app bar "My Jobs" over the menu pane and the chosen job list.
#include <QPointer>
#include <QWidget>

class GlobalAppBar;
class MyjobsController;
class OrganismMyJobs;

class MyjobsScreen : public QWidget {
    Q_OBJECT
public:
    explicit MyjobsScreen(QWidget* parent = nullptr);
    MyjobsController* controller() const { return controller_; }
    GlobalAppBar* appBar() const { return appBar_; }
    OrganismMyJobs* body() const { return body_; }

private:
    QPointer<MyjobsController> controller_;
    GlobalAppBar* appBar_ = nullptr;
    OrganismMyJobs* body_ = nullptr;
};
