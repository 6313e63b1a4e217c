#pragma once
// The page of "/project": the app bar "Project" over the menu and the approved projects. The back
// arrow (and every way back) waits while the list or a project loads.
#include <QPointer>
#include <QWidget>

class GlobalAppBar;
class OrganismProject;
class ProjectController;

class ProjectScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProjectScreen(QWidget* parent = nullptr);
    ProjectController* controller() const { return controller_; }
    GlobalAppBar* appBar() const { return appBar_; }
    OrganismProject* body() const { return body_; }

private:
    QPointer<ProjectController> controller_;
    GlobalAppBar* appBar_ = nullptr;
    OrganismProject* body_ = nullptr;
};
