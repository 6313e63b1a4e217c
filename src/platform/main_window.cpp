#include "platform/main_window.h"

#include "platform/navigator.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace qb {


MainWindow::MainWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("mainWindow");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("pageHost");
    layout->addWidget(pages_);
    // Dialogs and snackbars are children of the window itself, raised above the page host.
    overlay_ = this;
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth, kMinHeight);
}

void MainWindow::setUpAndShow() {
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth, kMinHeight);
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect avail = s->availableGeometry();
        move(avail.center() - QPoint(width() / 2, height() / 2));
    }
    setWindowTitle(QStringLiteral("Quorbit"));
    show();
    // The cold-start benchmark ends the run as soon as the first window is up.
    if (qEnvironmentVariableIsSet("QUORBIT_EXIT_AFTER_SHOWN")) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
    // Escape closes what a click outside would, and leaves a busy page alone.
    if (e->key() == Qt::Key_Escape) {
        Navigator::instance().escape();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace qb
