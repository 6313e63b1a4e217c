/*
 * Builds a styled tab row and ties it to a tab state that may also drive a page stack. A tap goes
 * to the state first, and the state's index signal then moves the bar and the pages.
 */
#include "infrastructure/component/atom/tabbar/kit_tab_bar.h"

#include "infrastructure/component/extentions/string_extension.h"
#include "infrastructure/component/ion/color.h"
#include "platform/tab_state.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

KitTabBar::KitTabBar(const QStringList& labels, QWidget* parent) : QTabBar(parent) {
    setExpanding(true);
    setDrawBase(false);
    setCursor(Qt::PointingHandCursor);
    for (const auto& label : labels) addTab(StringExtension::escapeMnemonic(label));
    setStyleSheet(QStringLiteral("QTabBar::tab{color:%1;background:transparent;padding:14px 0;"
                                 "border:none;border-bottom:2px solid transparent;font-weight:600}"
                                 "QTabBar::tab:selected{color:%2;border-bottom:2px solid %2}")
                      .arg(KitColor::argb(KitColor::darkText).name(), KitColor::argb(KitColor::brandRed).name()));
}

QString KitTabBar::label(int index) const {
    // Undoes the escaping done when the label was set: "A && B" reads back as "A & B".
    return tabText(index).replace(QLatin1String("&&"), QLatin1String("&"));
}

void KitTabBar::setLabel(int index, const QString& label) {
    setTabText(index, StringExtension::escapeMnemonic(label));
}

void KitTabBar::addTo(QVBoxLayout* column, const QString& lineName) {
    column->addWidget(this);
    auto* line = new QWidget;
    if (!lineName.isEmpty()) line->setObjectName(lineName);
    line->setFixedHeight(1);
    // Without this a plain widget would not paint the palette's window colour, and the line would
    // not show.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::lightGrey));
    line->setPalette(pal);
    column->addWidget(line);
}

void KitTabBar::follow(qb::TabState* state, QStackedWidget* pages) {
    if (!state) return;
    // Set before the signals are connected, so that taking over the state's index does not count
    // as a tap and start an animation.
    setCurrentIndex(state->index());
    if (pages) pages->setCurrentIndex(state->index());
    connect(this, &QTabBar::currentChanged, state, [state](int i) { state->animateTo(i); });
    QPointer<QStackedWidget> shown(pages);
    // This does not loop back, since QTabBar emits currentChanged only when the index differs. The
    // guarded pointer lets the pages be destroyed before the bar.
    connect(state, &qb::TabState::indexChanged, this, [this, shown](int i) {
        setCurrentIndex(i);
        if (shown) shown->setCurrentIndex(i);
    });
}
