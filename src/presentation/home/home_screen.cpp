#include "presentation/home/home_screen.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/home/organism_home.h"
#include "platform/registry.h"
#include "infrastructure/component/molekul/home/list_home_menu.h"
#include "presentation/home/controllers/home_controller.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kWatermarkWidth = 1000;
constexpr int kWatermarkOverhang = 140;
const QString kWatermark = QStringLiteral("assets/icons/ic_logoveltaro.svg");

// The menu area's backdrop: the maker's logo in pale grey, anchored bottom right and reaching
// past the right edge.
class Watermark : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const qreal dpr = devicePixelRatioF();
        if (logo_.isNull() || logo_.devicePixelRatio() != dpr)
            logo_ = Assets::svg(kWatermark, kWatermarkWidth, KitColor::argb(KitColor::lightGrey), dpr);
        const QSizeF size = logo_.deviceIndependentSize();
        p.setOpacity(0.5);
        p.drawPixmap(QPointF(width() + kWatermarkOverhang - size.width(), height() - size.height()), logo_);
    }

private:
    QPixmap logo_;
};
}  // namespace

HomeScreen::HomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HomeScreen"));
    controller_ = qb::Registry::instance().find<HomeController>();
    if (!controller_) controller_ = HomeController::shared();
    auto* column = GlobalPage::frame(this);
    paddingItem.addTo(column);

    auto* area = new Watermark;
    area->setObjectName(QStringLiteral("homeMenuArea"));
    auto* inner = new QVBoxLayout(area);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(new OrganismHome(controller_));
    column->addWidget(area, 1);
}
