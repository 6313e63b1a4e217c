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

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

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
    if (QWidget* old = body_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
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
        for (int i = 0; i < rows; ++i) {
            QWidget* card = o_.card(i);
            if (!card) continue;
            cards_.append(card);
            column->addWidget(card);
        }
        column->addStretch();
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
