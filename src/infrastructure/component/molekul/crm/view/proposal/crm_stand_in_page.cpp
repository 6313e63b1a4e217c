/*
 * Builds a page with an app bar over a blank "Not available yet" state, and two pages that differ
 * from it only in name, title and the controller they hold. The base constructor does all the
 * widget work. Each subclass keeps its controller in a QPointer, so controller() returns null once
 * that object is destroyed.
 */
#include "infrastructure/component/molekul/crm/view/proposal/crm_stand_in_page.h"

#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/project/controllers/project_controller.h"

#include <QLabel>
#include <QVBoxLayout>

CrmStandInPage::CrmStandInPage(const QString& objectName, const QString& appBarTitle, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    auto* column = GlobalPage::frame(this, {.title = appBarTitle});
    // The search goes through the page's children, so it has to follow GlobalPage::frame. If it
    // finds no bar, appBar_ stays null and appBarTitle() returns an empty string.
    appBar_ = findChild<GlobalAppBar*>();
    column->addWidget(new ScreenBlank({.title = QStringLiteral("Not available yet"),
                                       .desc = QStringLiteral("This part of the CRM comes with a later version.")}),
                      1);
}

QString CrmStandInPage::appBarTitle() const {
    return appBar_ ? appBar_->titleLabel()->text() : QString();
}

ProjectDetail::ProjectDetail(CrmController* controller)
    : CrmStandInPage(QStringLiteral("ProjectDetail"), QStringLiteral("Project Detail")), controller_(controller) {}

CrmController* ProjectDetail::controller() const { return controller_; }

ProjectDetailReport::ProjectDetailReport(ProjectController* controller)
    : CrmStandInPage(QStringLiteral("ProjectDetailReport"), QStringLiteral("Project Report")), controller_(controller) {}

ProjectController* ProjectDetailReport::controller() const { return controller_; }
