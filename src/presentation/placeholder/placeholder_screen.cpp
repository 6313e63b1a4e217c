/*
 * Builds a main screen without content of its own: the shared page frame shows the given title,
 * and a blank notice with fixed texts takes the remaining space of the column.
 */
#include "presentation/placeholder/placeholder_screen.h"

#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/screen_blank.h"

#include <QPainter>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString& objectName, const QString& title, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    auto* column = GlobalPage::frame(this, {.title = title});
    ScreenBlank::Options blank;
    blank.title = QStringLiteral("Nothing here yet");
    blank.desc = QStringLiteral("This page is being prepared.");
    column->addWidget(new ScreenBlank(blank), 1);
}
