/*
 * Connects the shared slider layout to a host through a struct of pointers and callbacks, so that
 * the same base class serves the CRM controller and any other proposal report host. A change
 * signal from the terms, the rate rows or the record runs `recompute`, which reads its inputs
 * afresh, fills the body and hands the resulting total back to the host. A drag writes its term to
 * the host and leaves the redraw to that term's signal. The editable view also listens to a slider
 * release, which it saves and then reloads in a coroutine.
 */
#include "flexilease_offer_view.h"

#include "flexilease_chart.h"
#include "flexilease_computation.h"
#include "flexilease_offer_body.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QCoroTask>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

FlexileaseOfferViewBase::FlexileaseOfferViewBase(FlexileaseHostRefs refs, QWidget* parent)
    : QWidget(parent), refs_(std::move(refs)) {
    body_ = new FlexileaseOfferBody;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("flexileaseScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* padded = new QWidget;
    auto* padding = new QVBoxLayout(padded);
    padding->setContentsMargins(16, 16, 16, 16);
    padding->addWidget(body_);
    scroll->setWidget(padded);

    stack_ = new QStackedLayout(this);
    stack_->addWidget(scroll);

    // A null signal is passed over, so a refs struct may leave out a source it does not have. The
    // two adjustments are dereferenced before this check and have to be filled in.
    auto listen = [this](qb::RxSignal* signal) {
        if (signal) connect(signal, &qb::RxSignal::changed, this, &FlexileaseOfferViewBase::recompute);
    };
    listen(refs_.depositAdjustment->signal());
    listen(refs_.durationAdjustment->signal());
    listen(refs_.ratesChanged);
    for (auto* signal : refs_.recordChanged) listen(signal);
    for (auto* signal : refs_.directChanged) listen(signal);

    connect(body_, &FlexileaseOfferBody::depositDragged, this,
            [this](int d) { drag(refs_.setDeposit, d); });
    connect(body_, &FlexileaseOfferBody::durationDragged, this,
            [this](int n) { drag(refs_.setDuration, n); });

    // The first picture is drawn from what the host already holds; rows that arrive later come in
    // through `ratesChanged`.
    if (refs_.reloadRates) refs_.reloadRates();
    recompute();
}

bool FlexileaseOfferViewBase::inOffer() const {
    return refs_.statusSub->value() == QLatin1String("Offer");
}

void FlexileaseOfferViewBase::drag(const std::function<void(int)>& term, int value) {
    if (!inOffer()) {
        // Outside "Offer" the terms stay: the slider goes back where they put it.
        body_->setTerms(refs_.depositAdjustment->value(), refs_.durationAdjustment->value());
        return;
    }
    // The zero has to go in before the term: the term's signal leads to `recompute`, which writes
    // the real total, and a zero written after that would wipe it out.
    refs_.setCurrentTotal(0.0);
    term(value);
}

// The notice is built on first need and kept in the stack for later calls.
void FlexileaseOfferViewBase::showDirectNotice() {
    if (!notice_) {
        notice_ = new ScreenBlank({.title = QStringLiteral("Not Available Flexilease Offer"), .desc = QString()});
        notice_->setObjectName(QStringLiteral("flexileaseDirectNotice"));
        stack_->addWidget(notice_);
    }
    stack_->setCurrentWidget(notice_);
}

// A direct project leaves before anything is computed, so the host's current total is not written
// for it.
void FlexileaseOfferViewBase::recompute() {
    if (refs_.isDirectProject && refs_.isDirectProject()) {
        showDirectNotice();
        return;
    }
    // Index 0 is the scroll area, the first widget the constructor adds; this also leaves the
    // notice once the record is no longer a direct project.
    stack_->setCurrentIndex(0);
    const auto [totalFinal, depositMin] = refs_.record();
    const QStringList totals = refs_.rateTotals();
    const int d = refs_.depositAdjustment->value();
    const int n = refs_.durationAdjustment->value();
    // The ranges go in before the terms, because a term's slider position depends on the minimum
    // deposit and the number of rate rows.
    body_->setRanges(depositMin, int(totals.size()));
    // While a handle is held down the sliders are left alone, so that a recompute in mid-drag does
    // not pull the handle away from the pointer. The offer below still follows the host's terms.
    if (!body_->depositSlider()->isSliderDown() && !body_->durationSlider()->isSliderDown())
        body_->setTerms(d, n);
    const auto offer = flexilease::compute(d, n, totals, totalFinal);
    body_->setOffer(offer);
    refs_.setCurrentTotal(offer.currentTotal);
}

// The callbacks keep plain pointers into the host, so the host has to outlive their use; the rate
// reload alone checks first that it still exists.
FlexileaseHostRefs flexileaseRefsOf(ProposalReportHost& host) {
    FlexileaseHostRefs refs;
    refs.depositAdjustment = &host.depositAdjustment();
    refs.durationAdjustment = &host.durationAdjustment();
    refs.statusSub = &host.statusSub();
    ProposalReportHost* writes = &host;
    refs.setDeposit = [writes](int v) { writes->setDepositAdjustment(v); };
    refs.setDuration = [writes](int v) { writes->setDurationAdjustment(v); };
    refs.setCurrentTotal = [writes](double v) { writes->setCurrentTotal(v); };
    qb::RxList<bid::rate_flexilease::Datum>* rates = &host.flexiLeaseRate();
    // A row without a total adds an empty text instead of being skipped, which keeps the list's
    // size and order equal to those of the rows.
    refs.rateTotals = [rates] {
        QStringList totals;
        for (const auto& row : (*rates)()) totals.append(row.total.value_or(QString()));
        return totals;
    };
    refs.ratesChanged = rates->signal();
    ProposalReportHost* h = &host;
    refs.record = [h] {
        if (h->isStatusCRM()() == QLatin1String("Bid"))
            return std::pair{h->bidDetail()().totalFinal.value_or(QString()), h->bidDetail()().depositMin.value_or(QString())};
        return std::pair{h->projectDetail()().totalFinal.value_or(QString()),
                         h->projectDetail()().depositMin.value_or(QString())};
    };
    // The status signal belongs here too, because a change of status switches `record` between the
    // bid and the project.
    refs.recordChanged = {host.bidDetail().signal(), host.projectDetail().signal(), host.isStatusCRM().signal()};
    const qb::RxRead<bool>* direct = &host.directProject();
    refs.isDirectProject = [direct] { return (*direct)(); };
    refs.directChanged = {direct->signal()};
    QPointer<QObject> guard(host.hostObject());
    refs.reloadRates = [guard, h] {
        if (guard) h->fetchFlexileaseRate();
    };
    return refs;
}

FlexileaseHostRefs flexileaseRefsOf(CrmController& host, bool reportTwin) {
    FlexileaseHostRefs refs = flexileaseRefsOf(static_cast<ProposalReportHost&>(host));
    if (reportTwin) return refs;
    // The editable view works on the open bid alone.
    CrmBidState& bids = host.bids();
    refs.record = [&bids] {
        return std::pair{bids.bidDetail().totalFinal.value_or(QString()), bids.bidDetail().depositMin.value_or(QString())};
    };
    refs.recordChanged = {bids.bidDetail.signal()};
    // `recompute` tests this callback before calling it, so with none set the notice does not
    // appear.
    refs.isDirectProject = nullptr;
    refs.directChanged.clear();
    return refs;
}

FlexileaseOfferContentOfferView::FlexileaseOfferContentOfferView(CrmController& host, QWidget* parent)
    : FlexileaseOfferViewBase(flexileaseRefsOf(host, false), parent), host_(&host) {
    setObjectName(QStringLiteral("flexileaseOfferContentOfferView"));
    connect(body(), &FlexileaseOfferBody::released, this, &FlexileaseOfferContentOfferView::release);
}

void FlexileaseOfferContentOfferView::release() {
    if (!inOffer() || saving_ || !host_) return;
    // Set before the coroutine starts, so a second release during the save returns at the check
    // above.
    saving_ = true;
    QPointer<FlexileaseOfferContentOfferView> self(this);
    QPointer<CrmController> host = host_;
    // The bid released on, and the view.
    const qb::RecordTicket bid = host->bids().ticket();
    const qb::OwnTicket view = life_.ticket();
    // The lambda captures nothing and takes its values as parameters: a coroutine copies those
    // into its own frame, while captures would be gone with the temporary lambda at the first
    // suspension.
    [](QPointer<FlexileaseOfferContentOfferView> self, QPointer<CrmController> host, qb::RecordTicket bid,
       qb::OwnTicket view) -> QCoro::Task<> {
        co_await host->fetchFlexileaseOffer();
        if (!view.lives()) co_return;
        // Saved or not, the reload shows the terms the bid now holds, while it is still the one open.
        if (bid.lives()) {
            co_await host->fetchBidDetail(host->bids().bidId());
            if (!view.lives()) co_return;
        }
        // Cleared after the reload as well as the save, and also when another bid was opened
        // meanwhile and the reload was left out.
        self->saving_ = false;
    }(self, host, bid, view);
}

FlexileaseOfferReportView::FlexileaseOfferReportView(CrmController& host, QWidget* parent)
    : FlexileaseOfferViewBase(flexileaseRefsOf(host, true), parent) {
    setObjectName(QStringLiteral("flexileaseOfferReportView"));
}

FlexileaseOfferReportView::FlexileaseOfferReportView(ProposalReportHost& host, QWidget* parent)
    : FlexileaseOfferViewBase(flexileaseRefsOf(host), parent) {
    setObjectName(QStringLiteral("flexileaseOfferReportView"));
}
