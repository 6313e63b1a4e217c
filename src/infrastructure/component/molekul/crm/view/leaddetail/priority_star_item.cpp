/*
 * Draws the amber star on the first call and returns that one shared icon for any index.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/priority_star_item.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"

QIcon priorityStarItem(int) {
    static const QIcon star(Assets::svg(QStringLiteral("assets/icons/ic_star.svg"), 35, QColor::fromRgba(KitColor::amberStar), 2.0));
    return star;
}
