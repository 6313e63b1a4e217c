/*
 * Puts together the project report page: an info panel made without a pencil callback, and the
 * shared stage tabs with read-only panels.
 */
#include "infrastructure/component/molekul/crm/view/project/projectreport/project_detail_report.h"

#include "infrastructure/component/molekul/crm/view/project/project_stage_views.h"
#include "presentation/crm/controllers/project_stage_table.h"
#include "presentation/project/controllers/project_controller.h"

ProjectDetailViewReport::ProjectDetailViewReport(ProjectController& host, QWidget* parent)
    : RecordInfoPanel(host, Member::ProjectDetailReport, parent) {}

ProjectDetailReport::ProjectDetailReport(ProjectController* controller)
    : StagePage(QStringLiteral("ProjectDetailReport"), QStringLiteral("Project Report"), new ProjectDetailViewReport(*controller),
                projectstageviews::tabSet(QStringLiteral("ProjectDetailContentReport"), QStringLiteral("Report"),
                                          controller->controllerProject(),
                                          [controller](const projectstages::Section& s) {
                                              // stages() has to give lists that the controller
                                              // itself keeps, because each panel goes on reading
                                              // its list after this call, at every change.
                                              return projectstageviews::readOnlyPanel(s, controller->stages());
                                          })),
      controller_(controller) {}
