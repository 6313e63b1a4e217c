#pragma once
// The record pages that come with later versions (the survey report, the CRM's project page):
// made with the controller (and title) as the page is, showing its app-bar title over an empty
// state.
#include <QPointer>
#include <QWidget>

class CrmController;
class GlobalAppBar;
namespace qb { class Controller; }

class CrmStandInPage : public QWidget {
    Q_OBJECT
public:
    CrmStandInPage(const QString& objectName, const QString& appBarTitle, QWidget* parent = nullptr);
    GlobalAppBar* appBar() const { return appBar_; }
    QString appBarTitle() const;

private:
    GlobalAppBar* appBar_ = nullptr;
};

// The survey report of a record, until the survey report pages come: the title and
// " / Survey Report".
class SurveyReportDetail : public CrmStandInPage {
    Q_OBJECT
public:
    SurveyReportDetail(qb::Controller* controller, const QString& title);
    qb::Controller* controller() const { return controller_; }

private:
    QPointer<qb::Controller> controller_;
};

// The CRM's project page, until the project pages come.
class ProjectDetail : public CrmStandInPage {
    Q_OBJECT
public:
    explicit ProjectDetail(CrmController* controller);
    CrmController* controller() const { return controller_; }

private:
    QPointer<CrmController> controller_;
};
