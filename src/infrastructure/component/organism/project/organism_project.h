#pragma once
// The body of the project page: the menu beside the content card holding the project list, under
// a waiting veil while a project loads.
#include <QWidget>

class CardContentProject;
class CardMenuProject;
class LoadingWaitingDetail;
class ProjectController;
class ProjectView;
class WaitingVeil;

class OrganismProject : public QWidget {
    Q_OBJECT
public:
    explicit OrganismProject(ProjectController* controller, QWidget* parent = nullptr);
    CardMenuProject* menu() const { return menu_; }
    CardContentProject* content() const { return content_; }
    ProjectView* view() const;
    // The veil, or nullptr while none is shown.
    LoadingWaitingDetail* veil() const;

private:
    CardMenuProject* menu_ = nullptr;
    CardContentProject* content_ = nullptr;
    WaitingVeil* veil_ = nullptr;
};
