#pragma once
// The pages of proposals, commissions, flexilease offers and printing, until each comes with its
// own issue: made with the controller (and title) as the page is, showing its app-bar title over
// an empty state.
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

// "Proposal Report" without a title, else the title and " / Proposal Report".
class LeadProposalDetail : public CrmStandInPage {
    Q_OBJECT
public:
    explicit LeadProposalDetail(CrmController* controller, const QString& title = QString());
    CrmController* controller() const { return controller_; }

private:
    QPointer<CrmController> controller_;
};

// The read-only proposal report of any record controller.
class ProposalReport : public CrmStandInPage {
    Q_OBJECT
public:
    ProposalReport(qb::Controller* controller, const QString& title);
    qb::Controller* controller() const { return controller_; }

private:
    QPointer<qb::Controller> controller_;
};

class CommissionReport : public CrmStandInPage {
    Q_OBJECT
public:
    CommissionReport(CrmController* controller, const QString& title);
    CrmController* controller() const { return controller_; }

private:
    QPointer<CrmController> controller_;
};

// "Lead Commision" in "Commission", "Sales Revision" in "Sales Revision", else no title.
class CommissionSurveyorReport : public CrmStandInPage {
    Q_OBJECT
public:
    explicit CommissionSurveyorReport(CrmController* controller);
    CrmController* controller() const { return controller_; }
    static QString titleFor(const QString& statusSub);

private:
    QPointer<CrmController> controller_;
};

class FlexileaseOffer : public CrmStandInPage {
    Q_OBJECT
public:
    FlexileaseOffer(CrmController* controller, const QString& title);
    CrmController* controller() const { return controller_; }

private:
    QPointer<CrmController> controller_;
};

class PrintReport : public CrmStandInPage {
    Q_OBJECT
public:
    explicit PrintReport(CrmController* controller);
    CrmController* controller() const { return controller_; }

private:
    QPointer<CrmController> controller_;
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
