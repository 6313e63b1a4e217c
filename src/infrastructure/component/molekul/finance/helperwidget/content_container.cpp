/*
 * Wraps a given widget in the global page frame and a square-cornered, shadowed card that takes
 * the remaining height.
 */
#include "infrastructure/component/molekul/finance/helperwidget/content_container.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"

#include <QVBoxLayout>

ContentContainer::ContentContainer(const QString& title, QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child) {
    setObjectName(QStringLiteral("contentContainer"));
    auto* column = GlobalPage::frame(this, {.title = title});
    // Searched after the frame is built, since this widget has no children before that.
    appBar_ = findChild<GlobalAppBar*>();
    auto* box = new CardVeltaro({.child = child, .radius = 0, .blurRadius = 6, .shadow = true, .border = false});
    box->setObjectName(QStringLiteral("contentContainerBox"));
    column->addWidget(box, 1);
}
