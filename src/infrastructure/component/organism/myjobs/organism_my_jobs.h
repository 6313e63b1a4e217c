#pragma once
// The body of the My Jobs page: the menu pane beside the content pane, under a waiting veil while
// a job loads.
#include <QPointer>
#include <QWidget>

class CardContentMyJobs;
class CardMenuMyJobs;
class LoadingWaitingDetail;
class WaitingVeil;
class MyjobsController;

class OrganismMyJobs : public QWidget {
    Q_OBJECT
public:
    explicit OrganismMyJobs(MyjobsController* controller, QWidget* parent = nullptr);
    CardMenuMyJobs* menu() const { return menu_; }
    CardContentMyJobs* content() const { return content_; }
    // The veil, or nullptr while none is shown.
    LoadingWaitingDetail* veil() const;

private:
    QPointer<MyjobsController> controller_;
    CardMenuMyJobs* menu_ = nullptr;
    CardContentMyJobs* content_ = nullptr;
    WaitingVeil* veil_ = nullptr;
};
