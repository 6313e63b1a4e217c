#pragma once
// The approved projects: heading, search, placeholders, one two-band card per project with its
// status and progress, the empty state and the page bar, on the list frame. A card opens the
// project's report dialog through the controller.
#include <QPointer>
#include <QWidget>

class PagedListFrame;
class ProjectController;

class ProjectView : public QWidget {
    Q_OBJECT
public:
    explicit ProjectView(ProjectController* controller, QWidget* parent = nullptr);
    PagedListFrame* frame() const { return frame_; }

private:
    QPointer<ProjectController> controller_;
    PagedListFrame* frame_ = nullptr;
};
