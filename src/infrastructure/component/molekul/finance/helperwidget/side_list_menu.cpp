/*
 * Builds a column of tappable entries under a heading and marks the one a shared index points at.
 * A tap only reports its position to the screen's callback; the mark moves when the index itself
 * changes, so the index stays the single source of the selection.
 */
#include "infrastructure/component/molekul/finance/helperwidget/side_list_menu.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

SideListMenu::SideListMenu(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(0);
    auto* heading = new KitLabel(QStringLiteral("Menu"));
    heading->setObjectName(o_.prefix + QStringLiteral("Heading"));
    headingB3.copyWith(KitColor::white).applyTo(heading);
    heading->setContentsMargins(20, 0, 20, 0);
    column->addWidget(heading);
    paddingItem.addTo(column);
    for (int i = 0; i < o_.entries.size(); ++i) {
        auto* item = new MenuItem({.icon = QStringLiteral("assets/icons/ic_list.svg"),
                                   .label = o_.entries.at(i),
                                   .onTap = [this, i] {
                                       if (o_.onChoose) o_.onChoose(i);
                                   }});
        // Entries without a given name are named by position: with one name and the prefix "side",
        // the second entry becomes "side1".
        item->setObjectName(i < o_.names.size() ? o_.names.at(i) : o_.prefix + QString::number(i));
        column->addWidget(item);
        items_.append(item);
    }
    if (o_.owner && o_.index) o_.index->listen(this, [this] { highlight(); });
    column->addStretch();
    highlight();
}

void SideListMenu::highlight() {
    // The index belongs to the owner, so it is not read once the owner is gone; -1 matches no
    // entry and leaves them all transparent.
    const int selected = o_.owner && o_.index ? (*o_.index)() : -1;
    for (int i = 0; i < items_.size(); ++i) {
        KitButton::Look look = items_[i]->look();
        look.background = KitColor::argb(i == selected ? KitColor::darkText : KitColor::transparent);
        items_[i]->setLook(look);
    }
}
