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
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoreApplication>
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

// Pages of more card groups than this leave in slices; smaller ones go at once.
constexpr int kGroupsDroppedAtOnce = 2;

// Deletes a hidden page a group of cards at a time, each turn within a slice, so a list the user
// had scrolled through thousands of cards of never holds the window as it goes. The page stays
// where it is until then: taking it out of the window would make it a window of its own and send
// font and palette changes to every one of its widgets in one go.
void dropInSlices(QWidget* page, const QString& groupName) {
    QList<QPointer<QWidget>> groups;
    for (QWidget* g : page->findChildren<QWidget*>(groupName, Qt::FindDirectChildrenOnly)) groups.append(g);
    if (groups.size() <= kGroupsDroppedAtOnce) {
        // Later, never now: the replacement may run inside a handler of one of its cards.
        page->deleteLater();
        return;
    }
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

// The body's one widget for good. It has the shown page's size and hints and no layout, so a
// replaced page can stay in it, hidden, until it is deleted, and the scroll range follows the
// shown page as it grows within the same turn.
class PagedListFrame::Pages : public QWidget {
public:
    explicit Pages(QScrollArea* area) : area_(area) {
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QWidget* shown() const { return shown_; }
    // Hides the shown page and shows `page`, sized and ranged at once.
    void show(QWidget* page) {
        QWidget* old = shown_;
        if (old) {
            old->removeEventFilter(this);
            old->hide();
        }
        shown_ = page;
        page->setParent(this);
        // Ranged and sized before it shows, so its cards are laid out once, at the width they keep.
        follow();
        page->setGeometry(rect());
        page->installEventFilter(this);
        page->show();
    }
    QSize sizeHint() const override { return shown_ ? shown_->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return shown_ ? shown_->minimumSizeHint() : QSize(); }
    bool hasHeightForWidth() const override { return shown_ && shown_->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return shown_ ? shown_->heightForWidth(width) : -1; }

protected:
    void resizeEvent(QResizeEvent*) override {
        if (shown_) shown_->setGeometry(rect());
    }
    bool event(QEvent* e) override {
        // The shown page's hints changed.
        if (e->type() == QEvent::LayoutRequest) follow();
        return QWidget::event(e);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // The page grew itself to what its cards need: the range follows now, not a turn later.
        if (o == shown_ && e->type() == QEvent::Resize && shown_->size() != size()) follow();
        return false;
    }

private:
    void follow() {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(area_, &request);
    }
    QScrollArea* area_;
    QPointer<QWidget> shown_;
};

PagedListFrame::PagedListFrame(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(name("Frame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    heading_ = new KitLabel;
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
    pages_ = new Pages(body_);
    pages_->setObjectName(name("Pages"));
    body_->setWidget(pages_);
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
    QWidget* old = pages_->shown();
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
    pages_->show(page);
    if (old) dropInSlices(old, name("Rows"));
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
