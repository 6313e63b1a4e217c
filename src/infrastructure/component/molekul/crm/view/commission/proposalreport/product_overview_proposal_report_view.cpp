/*
 * Shows the product side of a proposal in one of three bodies: a final price with an optional
 * quotation button for a direct record, an empty state for a record without costs, or the full
 * cost layout. The constructor hands buildBody() to a RebuildingBody and lists the host signals it
 * follows, so the whole body is made again rather than patched. Switching between the three bodies
 * needs no code of its own.
 */
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/product_overview_proposal_report_view.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "infrastructure/component/molekul/crm/view/proposal/product_overview_parts.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/proposal_report_host.h"

#include <QVBoxLayout>

using namespace productoverview;

ProductOverviewProposalReportView::ProductOverviewProposalReportView(ProposalReportHost& host, QWidget* parent)
    : QWidget(parent), host_(host), guard_(host.hostObject()) {
    setObjectName(QStringLiteral("ProductOverviewProposalReportView"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    body_ = new RebuildingBody([this] { return buildBody(); });
    body_->setObjectName(QStringLiteral("productOverviewReportBody"));
    // This list must match what buildBody() reads, including what it reads through helpers. A host
    // value read there but left out here would keep its old figure on screen.
    QList<qb::RxSignal*> read{host.isProductDirect().signal(),    host.isStatusCRM().signal(),
                              host.leadDetail().signal(),         host.bidDetail().signal(),
                              host.projectDetail().signal(),      host.totalFinalPriceValue().signal(),
                              host.quatationList().signal()};
    // buildBody() names no cost group itself but passes the host to productLayout, so each group's
    // lines and total are followed too.
    for (const CostGroup& g : costGroups()) read << (host.*g.lines)().signal() << (host.*g.total)().signal();
    body_->follow(read);
    v->addWidget(body_);
}

QWidget* ProductOverviewProposalReportView::body() const { return body_->content(); }

QWidget* ProductOverviewProposalReportView::buildBody() {
    // host_ is a plain reference and cannot tell that its object is gone; guard_ turns null then,
    // and this test has to come before host_ is touched.
    if (!guard_) return nullptr;
    if (host_.isProductDirect()()) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("productDirectReportBody"));
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(30, 30, 30, 30);
        v->setSpacing(20);
        v->addWidget(finalPriceBox(QStringLiteral("Product Final"), host_.totalFinalPriceValue()()));
        const auto& docs = host_.quatationList()();
        if (!docs.isEmpty()) {
            // The newest document opens directly: no dialog, no history.
            const QString file = docs.first().file.value_or(QString());
            // The address is captured by value, so the button does not depend on the host's list
            // staying as it is.
            v->addWidget(darkButton(QStringLiteral("Quotation"), "quotationButton",
                                    [file] { LaunchUrl::instance().launchURL(file); }));
        }
        v->addStretch(1);
        return page;
    }
    const QString kind = host_.isStatusCRM()();
    // Each kind has its own detail model; figuresOf brings them to one RecordFigures, so the code
    // below handles one shape. Kinds other than "Lead" and "Bid" count as projects.
    const RecordFigures record = kind == u"Lead"  ? figuresOf(host_.leadDetail()())
                                 : kind == u"Bid" ? figuresOf(host_.bidDetail()())
                                                  : figuresOf(host_.projectDetail()());
    if (!record.hasCosts) return emptyState();
    return productLayout(host_, {orderDetailPanel(record), printQuatationButton(record.quotation.value_or(QString()))});
}
