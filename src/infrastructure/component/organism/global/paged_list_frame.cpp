#include "infrastructure/component/organism/global/paged_list_frame.h"

#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/rx.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One slice of card making: well under a frame, so scrolling and input stay smooth.
constexpr qint64 kSliceNs = 12'000'000;
// Rows made ahead without scrolling (a whole page of the usual sizes), and the rows added each
// time the body is scrolled near its end.
constexpr int kRowsAhead = 60;
constexpr int kRowsPerScroll = 40;
// Cards are laid out in groups of this many: a layout pass recomputes every item's size, so one
// column of thousands of cards would take seconds each time a few more are added.
constexpr int kCardsPerGroup = 40;

// Deletes a page taken out of the body a group of cards at a time, each turn within a slice, so a
// list the user had scrolled through thousands of cards of never holds the window as it goes.
// The page is hidden and has no parent; it dies with `frame` at the latest.
void dropInSlices(QWidget* frame, QWidget* page, const QString& groupName) {
    page->hide();
    QList<QPointer<QWidget>> groups;
    for (QWidget* g : page->findChildren<QWidget*>(groupName, Qt::FindDirectChildrenOnly)) groups.append(g);
    QObject::connect(frame, &QObject::destroyed, page, [page] { delete page; });
    // A zero timer of the page's own: one slice each turn of the event loop, until the page goes.
    auto* turns = new QTimer(page);
    QObject::connect(turns, &QTimer::timeout, page, [page, turns, groups = std::move(groups)]() mutable {
        QElapsedTimer slice;
        slice.start();
        while (!groups.isEmpty() && slice.nsecsElapsed() < kSliceNs) delete groups.takeLast().data();
        if (!groups.isEmpty()) return;
        turns->stop();
        page->deleteLater();
    });
    turns->start(0);
}

}  // namespace

PagedListFrame::PagedListFrame(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(name("Frame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    heading_ = new QLabel;
    heading_->setObjectName(name("Heading"));
    headingB1.copyWith(KitColor::darkText).applyTo(heading_);
    if (o_.headingAction) {
        auto* headingRow = new QHBoxLayout;
        headingRow->setContentsMargins(0, 0, 0, 0);
        headingRow->addWidget(heading_, 1);
        headingRow->addWidget(o_.headingAction, 0, Qt::AlignVCenter);
        column->addLayout(headingRow);
    } else {
        column->addWidget(heading_);
    }
    paddingEnterMid.addTo(column);

    searchBox_ = new QVBoxLayout;
    searchBox_->setContentsMargins(0, 0, 0, 0);
    if (o_.searchActions) {
        auto* toolRow = new QHBoxLayout;
        toolRow->setContentsMargins(0, 0, 0, 0);
        toolRow->addLayout(searchBox_);
        toolRow->addStretch(1);
        toolRow->addWidget(o_.searchActions, 0, Qt::AlignVCenter);
        column->addLayout(toolRow);
    } else {
        column->addLayout(searchBox_);
    }
    paddingEnterMid.addTo(column);

    body_ = new QScrollArea;
    body_->setObjectName(name("Body"));
    body_->setFrameShape(QFrame::NoFrame);
    body_->setWidgetResizable(true);
    body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(body_, 1);
    // Near the end of what is made, more rows are wanted.
    QScrollBar* bar = body_->verticalScrollBar();
    const auto nearEnd = [this, bar] {
        if (!cardColumn_ || made_ >= rows_) return;
        if (bar->maximum() - bar->value() > 2 * body_->viewport()->height()) return;
        wanted_ = qMax(wanted_, made_ + kRowsPerScroll);
        scheduleCards();
    };
    connect(bar, &QScrollBar::valueChanged, this, nearEnd);
    connect(bar, &QScrollBar::valueChanged, this, &PagedListFrame::showGroupsInSight);
    connect(bar, &QScrollBar::rangeChanged, this, nearEnd);

    pageBarBox_ = new QVBoxLayout;
    pageBarBox_->setContentsMargins(0, 10, 0, 0);
    column->addLayout(pageBarBox_);

    if (o_.search) connect(o_.search, &TextFieldHolder::replaced, this, [this] { rebuildSearch(); });
    for (qb::RxSignal* s : o_.changes)
        if (s) connect(s, &qb::RxSignal::changed, this, &PagedListFrame::refresh);
    rebuildSearch();
    refresh();
}

QString PagedListFrame::name(const char* part) const { return o_.namePrefix + QString::fromLatin1(part); }

void PagedListFrame::refresh() {
    heading_->setText(o_.heading ? o_.heading() : QString());
    rebuildBody();
    rebuildPageBar();
}

void PagedListFrame::rebuildSearch() {
    if (search_) {
        search_->hide();
        search_->deleteLater();
        search_ = nullptr;
    }
    if (!o_.search) return;
    search_ = new InputVeltaroSufix({.controller = o_.search->current(),
                                     .hint = o_.searchHint,
                                     .height = 48,
                                     .width = qreal(o_.searchWidth),
                                     .fillWidth = o_.searchActions == nullptr,
                                     .onSearch = o_.onSearch});
    search_->setObjectName(name("Search"));
    searchBox_->addWidget(search_);
}

void PagedListFrame::rebuildBody() {
    cards_.clear();
    cardColumn_ = nullptr;
    rows_ = made_ = wanted_ = 0;
    if (QWidget* old = body_->takeWidget()) dropInSlices(this, old, name("Rows"));
    auto* page = new QWidget;
    page->setObjectName(name("Page"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 6, 0);
    column->setSpacing(10);
    const int rows = o_.rowCount ? o_.rowCount() : 0;
    if (o_.isLoading && o_.isLoading()) {
        // The placeholders fill the view and do not scroll.
        body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Each placeholder keeps its own 10 below.
        column->setSpacing(0);
        for (int i = 0; i < o_.placeholderCount; ++i) {
            auto* p = new ShimmerRowPlaceholder(o_.placeholderHeight);
            p->setObjectName(name("Placeholder"));
            column->addWidget(p);
        }
        column->addStretch();
    } else if (rows > 0 && o_.card) {
        body_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        column->addStretch();
        cardColumn_ = column;
        rows_ = rows;
        wanted_ = qMin(rows, kRowsAhead);
        // The first slice now, laid out with the page, so the first rows show with the list;
        // the rest in later turns.
        buildCards();
    } else {
        body_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        const EmptyState e = o_.emptyState ? o_.emptyState() : EmptyState{};
        auto* blank = new ScreenBlank({.title = e.title,
                                       .desc = e.desc,
                                       .icon = e.icon.isEmpty() ? std::nullopt : std::optional<QString>(e.icon),
                                       .iconWidth = qreal(e.iconWidth)});
        blank->setObjectName(name("Empty"));
        column->addWidget(blank, 1);
    }
    body_->setWidget(page);
}

bool PagedListFrame::wantsCards() const {
    return cardColumn_ && made_ < qMin(rows_, wanted_);
}

bool PagedListFrame::isBuilding() const {
    return wantsCards();
}

void PagedListFrame::scheduleCards() {
    if (scheduled_ || !wantsCards()) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        buildCards();
    });
}

void PagedListFrame::buildCards() {
    QElapsedTimer slice;
    slice.start();
    // At least one card a slice, so a slow card still moves the list on.
    while (wantsCards()) {
        QWidget* card = o_.card ? o_.card(made_) : nullptr;
        ++made_;
        if (card) {
            if (cards_.size() % kCardsPerGroup == 0) {
                auto* group = new QWidget;
                group->setObjectName(name("Rows"));
                // Hidden while far from sight (see showGroupsInSight), still holding its place.
                QSizePolicy keep = group->sizePolicy();
                keep.setRetainSizeWhenHidden(true);
                group->setSizePolicy(keep);
                auto* rows = new QVBoxLayout(group);
                rows->setContentsMargins(0, 0, 0, 0);
                rows->setSpacing(cardColumn_->spacing());
                // Before the closing stretch.
                cardColumn_->insertWidget(cardColumn_->count() - 1, group);
            }
            cards_.append(card);
            // The last group, just before the closing stretch.
            cardColumn_->itemAt(cardColumn_->count() - 2)->widget()->layout()->addWidget(card);
        }
        if (slice.nsecsElapsed() > kSliceNs) break;
    }
    scheduleCards();
}

void PagedListFrame::showGroupsInSight() {
    // Only the groups within two screens of the view stay shown: a page the user has scrolled
    // through thousands of cards of then sends, when the list is replaced, hide events to a few
    // hundred widgets instead of tens of thousands.
    if (!cardColumn_) return;
    const int screen = body_->viewport()->height();
    const int top = body_->verticalScrollBar()->value() - 2 * screen;
    const int bottom = body_->verticalScrollBar()->value() + 3 * screen;
    for (int i = 0; i < cardColumn_->count(); ++i) {
        QWidget* group = cardColumn_->itemAt(i)->widget();
        if (!group) continue;
        const QRect at = group->geometry();
        const bool near = at.bottom() >= top && at.top() <= bottom;
        if (near == group->isHidden()) group->setVisible(near);
    }
}

void PagedListFrame::rebuildPageBar() {
    if (pageBar_) {
        pageBar_->hide();
        pageBar_->deleteLater();
        pageBar_ = nullptr;
    }
    const int rows = o_.rowCount ? o_.rowCount() : 0;
    if (rows == 0 || !o_.links) return;
    pageBar_ = new PageBar({.links = o_.links(), .currentPage = o_.currentPage ? o_.currentPage() : 1, .onPage = o_.onPage});
    pageBar_->setObjectName(name("PageBar"));
    pageBarBox_->addWidget(pageBar_);
}
