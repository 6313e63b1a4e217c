#pragma once
// The My Jobs content pane: the survey job list while the menu is on "Survey", the installation
// job list otherwise.

#include <QPointer>
#include <QWidget>

class MyjobsController;
class QVBoxLayout;

class CardContentMyJobs : public QWidget {
    Q_OBJECT
public:
    explicit CardContentMyJobs(MyjobsController* controller, QWidget* parent = nullptr);
    // The list shown: `SurveyMyJobs` or the installation list.
    QWidget* current() const { return current_; }

private:
    void rebuild();
    QPointer<MyjobsController> controller_;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> current_;
    int shown_ = -1;
};
