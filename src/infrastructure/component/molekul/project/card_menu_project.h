#pragma once
// The project screen's menu: "Project Reference", highlighted while chosen; a tap reloads the
// current page with the search field's text.
#include <QPointer>
#include <QWidget>

class MenuItem;
class ProjectController;

class CardMenuProject : public QWidget {
    Q_OBJECT
public:
    explicit CardMenuProject(ProjectController* controller, QWidget* parent = nullptr);
    MenuItem* item() const { return item_; }

private:
    void highlight();
    QPointer<ProjectController> controller_;
    MenuItem* item_ = nullptr;
};
