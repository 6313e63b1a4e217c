#pragma once
// The stage actions at the foot of the proposal page's panel: "Revise" sends a lead in
// "Proposal" back to "Draft"; "Submit" approves a lead's proposal or finishes a bid's proposal
// revision. Each step goes on only while the server accepts; then the page of the next stage opens.
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class CrmController;
class QVBoxLayout;

class ProposalStageActions : public QWidget {
    Q_OBJECT
public:
    explicit ProposalStageActions(CrmController& host, QWidget* parent = nullptr);

    // Engineers, engineering pictures and report files, and cost lines unless the product is direct.
    static bool isComplete(CrmController& host);
    // What a press does, by the stage at that moment; each returns the dialog's route id, or 0.
    static int pressSubmit(CrmController* host);
    static int pressRevise(CrmController* host);

    // The confirmed steps, each call awaited; a refused call ends the step where it stands (its
    // operation has said why): the stage stays and no page opens. `page`, the proposal page,
    // closes only once the step is taken.
    // "Proposal": the cost lines of an indirect product, the approval, then the commission page.
    static QCoro::Task<> approve(QPointer<CrmController> host, int page = 0);
    // "Proposal Revision": the bid's revision cost and its submit, then the commission page.
    static QCoro::Task<> finishRevision(QPointer<CrmController> host, int page = 0);
    // "Revise": back to "Draft" and the lead detail page.
    static QCoro::Task<> revise(QPointer<CrmController> host, int page = 0);

private:
    void rebuild();

    CrmController& host_;
    QPointer<QObject> hostGuard_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};
