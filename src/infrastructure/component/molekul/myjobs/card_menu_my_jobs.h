#pragma once
// The My Jobs menu pane: "Survey" and "Installation". A tap empties the search, reloads the
// entry's list from page 1 and shows it; the chosen entry is highlighted.
#include <QPointer>
#include <QWidget>

class MenuItem;
class MyjobsController;

class CardMenuMyJobs : public QWidget {
    Q_OBJECT
public:
    explicit CardMenuMyJobs(MyjobsController* controller, QWidget* parent = nullptr);
    QList<MenuItem*> items() const { return items_; }

private:
    void highlight();
    QPointer<MyjobsController> controller_;
    QList<MenuItem*> items_;
};
