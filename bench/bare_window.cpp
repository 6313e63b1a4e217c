// The baseline of the cold-start benchmark: a bare Qt window built the same way, shown and closed.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(1024, 700);
    w.setWindowTitle("bare");
    QTimer::singleShot(0, &w, [&] {
        w.show();
        QTimer::singleShot(0, &app, &QApplication::quit);
    });
    return app.exec();
}
