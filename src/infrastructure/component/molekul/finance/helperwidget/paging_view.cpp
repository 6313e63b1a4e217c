/*
 * Puts the kit's page bar into a row without margins, or leaves the view empty when it is not to
 * be shown.
 */
#include "infrastructure/component/molekul/finance/helperwidget/paging_view.h"

#include "infrastructure/component/atom/pagebar/page_bar.h"

#include <QHBoxLayout>

PagingView::PagingView(Options o, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pagingView"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // A hidden view keeps its empty row and collapses to height 0, so `bar_` stays null.
    if (!o.visible) {
        setFixedHeight(0);
        return;
    }
    bar_ = new PageBar({.links = std::move(o.links),
                        .currentPage = o.currentPage,
                        .onPage = std::move(o.onPage),
                        .boxSize = PageBar::BoxSize{}});
    row->addWidget(bar_);
}
