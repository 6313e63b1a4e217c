#pragma once
// The project screen's content card: the one menu entry's list.
#include <QWidget>

class ProjectController;
class ProjectView;

class CardContentProject : public QWidget {
    Q_OBJECT
public:
    explicit CardContentProject(ProjectController* controller, QWidget* parent = nullptr);
    ProjectView* view() const { return view_; }

private:
    ProjectView* view_ = nullptr;
};
