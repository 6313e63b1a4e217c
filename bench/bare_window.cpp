// The baseline of the cold-start benchmark: a bare Qt window built the same way, shown, and
// closed at once when QUORBIT_EXIT_AFTER_SHOWN is set, as the program is (otherwise it stays, for
// its memory to be read while it runs).
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(1024, 700);
    w.setWindowTitle("bare");
    const bool exitAfterShown = qEnvironmentVariableIsSet("QUORBIT_EXIT_AFTER_SHOWN");
    QTimer::singleShot(0, &w, [&] {
        w.show();
        if (exitAfterShown) QTimer::singleShot(0, &app, &QApplication::quit);
    });
    return app.exec();
}
