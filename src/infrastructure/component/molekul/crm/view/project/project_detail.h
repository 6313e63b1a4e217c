#pragma once
// The CRM's page of the open project: its info panel with the chat link and the pencil, and the
// four stage tabs of pictures. It reads the CRM controller and keeps no state of its own.
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

#include <QCoroTask>
#include <QPointer>

class CrmController;

// The info panel: the record panel's project member, with the pencil.
class ProjectDetailView : public RecordInfoPanel {
    Q_OBJECT
public:
    // `pageRouteId`: the route the pencil closes.
    ProjectDetailView(CrmController& host, int pageRouteId, QWidget* parent = nullptr);

    // The pencil: the direct project form's fields filled from the open project in edit mode,
    // the page closed, the form shown.
    static QCoro::Task<> editProject(QPointer<CrmController> c, int pageRouteId);
};

class ProjectDetail : public StagePage {
    Q_OBJECT
public:
    explicit ProjectDetail(CrmController* controller);
    CrmController* controller() const { return controller_; }
    ProjectDetailView* view() const { return view_; }

private:
    QPointer<CrmController> controller_;
    ProjectDetailView* view_ = nullptr;
};
