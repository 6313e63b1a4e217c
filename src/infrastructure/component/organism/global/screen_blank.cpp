/*
 * Builds the whole block once, in the constructor, as a column inside a scroll area. Equal
 * stretches above and below keep the column centred while there is room and shrink to nothing when
 * it is too tall. The local helpers put each widget into both the layout and entries_, so that
 * list keeps the visual order, gaps included.
 */
#include "infrastructure/component/organism/global/screen_blank.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

ScreenBlank::ScreenBlank(Options o, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("screenBlank"));
    setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's size; the wrapped texts need that width and the stretches
    // that height.
    setWidgetResizable(true);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("screenBlankBody"));
    auto* column = new QVBoxLayout(body);
    column->setSpacing(0);
    column->addStretch();
    // Wrapped texts take the full width (centred by their own alignment), so their height
    // follows the width; pictures and extras sit centred at their own size.
    auto add = [&](QWidget* w, bool fullWidth = false) {
        // Without an alignment the layout gives the widget the full column width; with one it
        // keeps the widget at its size hint.
        entries_.append(w);
        column->addWidget(w, 0, fullWidth ? Qt::Alignment() : Qt::AlignHCenter);
    };
    auto gap = [&](Gap g, const char* name) {
        QWidget* w = g.make();
        w->setObjectName(QString::fromLatin1(name));
        add(w);
    };
    if (o.icon) {
        auto* pic = new KitLabel;
        pic->setObjectName(QStringLiteral("screenBlankIcon"));
        // An unset width falls back to 200.
        pic->setPixmap(Assets::svg(*o.icon, o.iconWidth.value_or(200), std::nullopt, 2.0));
        add(pic);
        gap(paddingItem, "paddingItem");
    }
    auto* title = new KitLabel(o.title);
    title->setObjectName(QStringLiteral("screenBlankTitle"));
    TextStyle{18, QFont::Bold, KitColor::darkText}.applyTo(title);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    add(title, true);
    gap(paddingEnter, "paddingEnter");
    auto* desc = new KitLabel(o.desc);
    desc->setObjectName(QStringLiteral("screenBlankDesc"));
    TextStyle{14, QFont::Normal, KitColor::darkText}.applyTo(desc);
    desc->setAlignment(Qt::AlignCenter);
    desc->setWordWrap(true);
    add(desc, true);
    gap(paddingItem, "paddingItem");
    // Adding it to the layout makes the body its parent, so the extra control is deleted with this
    // block.
    if (o.extra) add(o.extra);
    column->addStretch();
    setWidget(body);
}
