#pragma once
// The two flexilease views of one layout. The editable one, on the flexilease offer page, saves
// released terms of a bid in "Offer"; the report twin recomputes on a drag and sends nothing.
// Both keep every term in their host; they only compute and show.
#include <QPointer>
#include <QWidget>

#include "platform/open_record.h"

#include <functional>

class CrmController;
class ProposalReportHost;
class FlexileaseOfferBody;
class QStackedLayout;
namespace flexilease { struct Offer; }
namespace qb {
template <class T> class RxRead;
class RxSignal;
}

// The host members both views read and write.
struct FlexileaseHostRefs {
    const qb::RxRead<int>* depositAdjustment = nullptr;
    const qb::RxRead<int>* durationAdjustment = nullptr;
    const qb::RxRead<QString>* statusSub = nullptr;
    // The host's writes: a dragged term, the running total worked out.
    std::function<void(int)> setDeposit;
    std::function<void(int)> setDuration;
    std::function<void(double)> setCurrentTotal;
    // The rate rows' `total` texts in list order, and the signal of their list.
    std::function<QStringList()> rateTotals;
    qb::RxSignal* ratesChanged = nullptr;
    // `totalFinal` and `depositMin` of the record the view shows, and the signals that change it.
    std::function<std::pair<QString, QString>()> record;
    QList<qb::RxSignal*> recordChanged;
    // True for a project created directly: the twin then shows only its notice.
    std::function<bool()> isDirectProject;
    QList<qb::RxSignal*> directChanged;
    std::function<void()> reloadRates;
};

class FlexileaseOfferViewBase : public QWidget {
    Q_OBJECT
public:
    FlexileaseOfferBody* body() const { return body_; }
    // Runs the computation on the host's current inputs and shows it (each input change calls it once).
    void recompute();

protected:
    FlexileaseOfferViewBase(FlexileaseHostRefs refs, QWidget* parent);
    const FlexileaseHostRefs& refs() const { return refs_; }
    bool inOffer() const;

private:
    void drag(const std::function<void(int)>& term, int value);
    void showDirectNotice();

    FlexileaseHostRefs refs_;
    FlexileaseOfferBody* body_ = nullptr;
    QWidget* notice_ = nullptr;
    QStackedLayout* stack_ = nullptr;
};

// The only tab of the flexilease offer page ("Bid Offer"), on the CRM controller.
class FlexileaseOfferContentOfferView : public FlexileaseOfferViewBase {
    Q_OBJECT
public:
    explicit FlexileaseOfferContentOfferView(CrmController& host, QWidget* parent = nullptr);
    // True while a release's update and reload run; a second release then sends nothing.
    bool isSaving() const { return saving_; }

private:
    void release();

    QPointer<CrmController> host_;
    bool saving_ = false;
    // The view's own lifetime: a release's save resumes here only while the view lives.
    qb::Lifetime life_;
};

// The flexilease tab of the proposal report and of the proposal page.
class FlexileaseOfferReportView : public FlexileaseOfferViewBase {
    Q_OBJECT
public:
    explicit FlexileaseOfferReportView(CrmController& host, QWidget* parent = nullptr);
    // On whichever record controller hosts the proposal report.
    explicit FlexileaseOfferReportView(ProposalReportHost& host, QWidget* parent = nullptr);
};

// The host members of the CRM controller, for either view.
FlexileaseHostRefs flexileaseRefsOf(CrmController& host, bool reportTwin);
// The host members of a proposal report's host, for the report twin.
FlexileaseHostRefs flexileaseRefsOf(ProposalReportHost& host);
