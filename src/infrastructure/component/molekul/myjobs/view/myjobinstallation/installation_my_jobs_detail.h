#pragma once
// The installation job page: "Installation" over the job's info panel (3 parts) and its content
// (7 parts): the tabs "Engineer" and "Engineering Report", or, when the job did not load, the
// not-available state with an empty panel. The panel, the choice and the engineers are read when
// the page is built; the engineering report follows the controller.
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

#include <QPointer>

class InputVeltaroSufix;
class MyjobsController;

// The job's engineers: a search field that filters nothing, then one row per engineer.
class EngineerInProject : public QWidget {
    Q_OBJECT
public:
    explicit EngineerInProject(MyjobsController* controller, QWidget* parent = nullptr);
    InputVeltaroSufix* search() const { return search_; }

private:
    InputVeltaroSufix* search_ = nullptr;
};

class InstallationMyJobsDetailView : public QWidget {
    Q_OBJECT
public:
    explicit InstallationMyJobsDetailView(MyjobsController* controller, QWidget* parent = nullptr);
};

class InstallationMyJobsContentView : public QWidget {
    Q_OBJECT
public:
    explicit InstallationMyJobsContentView(MyjobsController* controller, QWidget* parent = nullptr);
    // The tabs, or null in the not-available state.
    StageTabSet* tabs() const { return tabs_; }

private:
    StageTabSet* tabs_ = nullptr;
};

class InstallationMyJobsDetail : public StagePage {
    Q_OBJECT
public:
    explicit InstallationMyJobsDetail(MyjobsController* controller, QWidget* parent = nullptr);
    InstallationMyJobsContentView* contentView() const { return static_cast<InstallationMyJobsContentView*>(content()); }
};
