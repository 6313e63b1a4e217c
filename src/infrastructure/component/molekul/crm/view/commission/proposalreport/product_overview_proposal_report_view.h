#pragma once
// The product tab of the proposal report: a read-only twin of the proposal's product overview
// on whichever record controller hosts the report. It loads nothing and changes nothing; it is
// rebuilt whenever a host member it reads changes.
#include <QPointer>
#include <QWidget>

class ProposalReportHost;
namespace productoverview { class RebuildingBody; }

class ProductOverviewProposalReportView : public QWidget {
    Q_OBJECT
public:
    explicit ProductOverviewProposalReportView(ProposalReportHost& host, QWidget* parent = nullptr);
    // The body shown now.
    QWidget* body() const;

private:
    QWidget* buildBody();

    ProposalReportHost& host_;
    QPointer<QObject> guard_;
    productoverview::RebuildingBody* body_ = nullptr;
};
