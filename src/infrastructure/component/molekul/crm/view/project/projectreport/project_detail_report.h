#pragma once
// The project report of "/project": the CRM project page's twin on the project controller, with
// nothing that edits (no pencil, no priority, read-only pictures panels).
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

#include <QPointer>

class ProjectController;

class ProjectDetailViewReport : public RecordInfoPanel {
    Q_OBJECT
public:
    explicit ProjectDetailViewReport(ProjectController& host, QWidget* parent = nullptr);
};

class ProjectDetailReport : public StagePage {
    Q_OBJECT
public:
    explicit ProjectDetailReport(ProjectController* controller);
    ProjectController* controller() const { return controller_; }

private:
    QPointer<ProjectController> controller_;
};
