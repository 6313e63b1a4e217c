#pragma once
// The survey job page: "My Jobs Survey" over the job's info panel (3 parts) and its stage view
// (7 parts). The stage follows the job's stage and the surveyor's status: not open for survey,
// waiting for the answer, accepted, rejected, or the survey work in three tabs.
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

#include <QPointer>

class MyjobsController;
class QVBoxLayout;

class SurveyMyJobsContentView : public QWidget {
    Q_OBJECT
public:
    enum class Stage { Unavailable, Waiting, Accepted, Rejected, Work };
    explicit SurveyMyJobsContentView(MyjobsController* controller, QWidget* parent = nullptr);

    static Stage stageOf(const QString& statusSub, const QString& statusSurveyor);
    Stage stage() const { return stage_; }
    // The survey work's tabs while the stage is the work, else null.
    StageTabSet* tabs() const { return tabs_; }
    // A decision or the assignment's completion runs: the stage's buttons are inert.
    bool busy() const { return busy_; }

private:
    void rebuild();
    void setBusy(bool busy);
    // "Approved" or "Rejected": the stage moves only when the server took the answer.
    void answer(bool approve);
    void complete();
    QWidget* stageBlank(Stage stage);

    QPointer<MyjobsController> controller_;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> current_;
    StageTabSet* tabs_ = nullptr;
    Stage stage_ = Stage::Unavailable;
    bool busy_ = false;
    QList<QPointer<QWidget>> buttons_;
};

class SurveyMyJobsDetail : public StagePage {
    Q_OBJECT
public:
    explicit SurveyMyJobsDetail(MyjobsController* controller, QWidget* parent = nullptr);
    SurveyMyJobsContentView* contentView() const { return static_cast<SurveyMyJobsContentView*>(content()); }
};
