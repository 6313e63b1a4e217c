#include "infrastructure/component/organism/global/global_page.h"

#include "infrastructure/component/ion/color.h"

#include <QVBoxLayout>

namespace GlobalPage {

QVBoxLayout* frame(QWidget* page, GlobalAppBar::Options appBar) {
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::white));
    page->setPalette(pal);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new GlobalAppBar(std::move(appBar)));
    return column;
}

}  // namespace GlobalPage
