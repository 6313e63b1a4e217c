/*
 * Builds a placeholder for finance pages: emptyState returns it without a parent, for the caller
 * to place, and fill sets it into the framed page.
 */
#include "infrastructure/component/molekul/finance/view/finance_page_stand_in.h"

#include "infrastructure/component/molekul/finance/helperwidget/content_container.h"
#include "infrastructure/component/organism/global/screen_blank.h"

#include <QVBoxLayout>

namespace financestandin {

QWidget* emptyState() {
    auto* blank = new ScreenBlank({.title = QStringLiteral("Nothing here yet"),
                                   .desc = QStringLiteral("This page is being prepared.")});
    blank->setObjectName(QStringLiteral("financeStandIn"));
    return blank;
}

void fill(QWidget* page) {
    // Installs the page's top-level layout, so the page must not have one yet.
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ContentContainer(QStringLiteral("Finance"), emptyState()));
}

}  // namespace financestandin
