/*
 * Builds the bid list as a set of callbacks given to the list frame, which reads the heading,
 * rows, links and page from the controller's list state through them. Searches, page choices and
 * card taps go back to the controller, and the signals under `changes` connect the frame to the
 * state it shows. The callbacks hold a guarded pointer and fall back to plain defaults once the
 * controller is gone.
 */
#include "infrastructure/component/molekul/bid/bid_view.h"

#include "datalayers/models/bid/bid_list_response.h"
#include "infrastructure/component/atom/card/two_band_card.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "presentation/bid/controllers/bid_controller.h"
#include "presentation/bid/controllers/bid_list_state.h"

#include <QCoroTask>
#include <QVBoxLayout>

namespace {

// Any index other than 0, 1 or 2 takes the approved texts, the same rule as in headingOf, so the
// heading and the placeholder agree even for an index out of range.
PagedListFrame::EmptyState bidEmptyState(int menuIndex) {
    switch (menuIndex) {
    case 0:
        return {QStringLiteral("No bid yet"), QStringLiteral("When you have any bids, they\u2019ll show up here."),
                QStringLiteral("assets/icons/ic_bidzero.svg"), 180};
    case 1:
        return {QStringLiteral("No bid revised yet"),
                QStringLiteral("When you have any bids revised, they\u2019ll show up here."),
                QStringLiteral("assets/icons/ic_bidrevisedzero.svg"), 160};
    case 2:
        return {QStringLiteral("No bid rejected yet"),
                QStringLiteral("When you have any bids rejected, they\u2019ll show up here."),
                QStringLiteral("assets/icons/ic_bidrejectedzero.svg"), 140};
    default:
        return {QStringLiteral("No bid approved yet"),
                QStringLiteral("When you have any bids approved, they\u2019ll show up here."),
                QStringLiteral("assets/icons/ic_bidapprovedzero.svg"), 140};
    }
}

}  // namespace

QString BidView::headingOf(int menuIndex) {
    switch (menuIndex) {
    case 0: return QStringLiteral("Offer");
    case 1: return QStringLiteral("Revise");
    case 2: return QStringLiteral("Rejected");
    default: return QStringLiteral("Approved");
    }
}

BidView::BidView(BidController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BidView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without a controller the view stays an empty column and frame() returns null.
    if (!controller) return;
    BidListState& s = controller->list();
    // The callbacks copy this guarded pointer instead of the raw one, so each can test whether the
    // controller still exists before using it.
    QPointer<BidController> c(controller);
    // The view is made at the screen's start and at each menu choice, and both already start
    // the list's load: it starts none of its own, so a choice asks the server once.
    frame_ = new PagedListFrame({
        .heading = [c] { return headingOf(c ? c->list().menuIndex() : 0); },
        .search = &s.searchController,
        .onSearch =
            [c] {
                if (!c) return;
                // The page goes back to 1 before the fetch, since a new search can have fewer
                // pages than the one being shown.
                c->list().bidPage = 1;
                c->fetchBidList();
            },
        .isLoading = [c] { return c && c->list().isLoadingList(); },
        .rowCount = [c] { return c ? int(c->list().bidList.size()) : 0; },
        .card =
            [c](int row) -> QWidget* {
                if (!c) return nullptr;
                // The row must be below rowCount, as at() does not accept an index outside the
                // list. The reference is used only while the card is being built.
                const bid::bid_list::Datum& d = c->list().bidList.at(row);
                // Stands in for an absent client name or history text. A bid whose first history
                // has no description shows the word "null", while a bid with no histories shows an
                // empty text.
                const QString null = QStringLiteral("null");
                // The first history entry; a bid without any shows nothing there.
                const QString history = d.histories.isEmpty() ? QString() : d.histories.first().desc.value_or(null);
                auto* card = new TwoBandCard({.title = BidController::rowTitle(d),
                                              .titleStyle = headingB4.withWeight(QFont::DemiBold),
                                              .bandLeft = d.clientName.value_or(null),
                                              .bandRight = history,
                                              .namePrefix = QStringLiteral("bid"),
                                              .onTap =
                                                  [c, row] {
                                                      // The tap keeps the row number and not the datum,
                                                      // because a reload can replace the list and would
                                                      // leave a captured reference dangling. It therefore
                                                      // opens whatever bid the controller holds at that
                                                      // row when tapped.
                                                      if (c) c->openBidRow(row);
                                                  }});
                card->setObjectName(QStringLiteral("bidCard"));
                card->setProperty("bidId", d.id.value_or(QString()));
                return card;
            },
        .emptyState = [c] { return bidEmptyState(c ? c->list().menuIndex() : 0); },
        .links = [c] { return c ? c->list().bidMeta().links : QList<PageLink>(); },
        .currentPage = [c] { return c ? c->list().bidPage() : 1; },
        .onPage =
            [c](int page) {
                if (c) c->fetchBidWithPagination(page);
            },
        .changes = {s.bidList.signal(), s.isLoadingList.signal(), s.bidMeta.signal(), s.bidPage.signal(),
                    s.menuIndex.signal()},
        .namePrefix = QStringLiteral("bidList"),
    });
    column->addWidget(frame_);
}
