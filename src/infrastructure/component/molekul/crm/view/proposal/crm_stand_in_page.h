#pragma once
// The record pages that come with later versions (the CRM's project page, the project report):
// made with the controller as the page is, showing its app-bar title over an empty state.
#include <QPointer>
#include <QWidget>

class CrmController;
class ProjectController;
class GlobalAppBar;

class CrmStandInPage : public QWidget {
    Q_OBJECT
public:
    CrmStandInPage(const QString& objectName, const QString& appBarTitle, QWidget* parent = nullptr);
    GlobalAppBar* appBar() const { return appBar_; }
    QString appBarTitle() const;

private:
    GlobalAppBar* appBar_ = nullptr;
};

// The CRM's project page, until the project pages come.
class ProjectDetail : public CrmStandInPage {
    Q_OBJECT
public:
    explicit ProjectDetail(CrmController* controller);
    CrmController* controller() const;

private:
    QPointer<CrmController> controller_;
};

// The project report page of "/project", until the project pages come.
class ProjectDetailReport : public CrmStandInPage {
    Q_OBJECT
public:
    explicit ProjectDetailReport(ProjectController* controller);
    ProjectController* controller() const;

private:
    QPointer<ProjectController> controller_;
};
