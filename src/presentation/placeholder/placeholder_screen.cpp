#include "presentation/placeholder/placeholder_screen.h"

#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/screen_blank.h"

#include <QPainter>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString& objectName, const QString& title, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new GlobalAppBar(GlobalAppBar::Options{.title = title}));
    ScreenBlank::Options blank;
    blank.title = QStringLiteral("Nothing here yet");
    blank.desc = QStringLiteral("This page is being prepared.");
    column->addWidget(new ScreenBlank(blank), 1);
}
