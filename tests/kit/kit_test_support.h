#pragma once
// Shared set-up of the kit's view tests: a main window with the navigator attached and a small
// route table, and a reader of a dialog's built structure.
#include <QBoxLayout>
#include <QBuffer>
#include <QImage>
#include <QCoreApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QWidget>

#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "platform/registry.h"

namespace kittest {

// A small solid PNG, as a picture server would send it.
inline QByteArray pngBytes(QSize size = {8, 8}, QColor color = Qt::red) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Pages: a labelled widget with the app bar, named after the route.
inline QWidget* page(const QString& name, bool busy = false) {
    auto* w = new QWidget;
    w->setObjectName(name);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new GlobalAppBar({.title = name, .isLoading = busy}));
    v->addStretch();
    return w;
}

inline void resetNavigation(qb::MainWindow* window) {
    AlertVeltaro::instance().reset();
    // Widgets of earlier tests' routes go now, so lookups find only this test's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    QList<qb::RouteDef> routes;
    for (const char* n : {"/home", "/login", "/profil", "/crm"}) {
        const QString name = QString::fromLatin1(n);
        routes.append({name, [name] { return page(name); }, {}});
    }
    qb::Navigator::instance().setRoutes(routes);
    if (window) qb::Navigator::instance().attach(window->pages(), window->overlay());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AlertVeltaro::install();
    AlertVeltaro::instance().setHost(window);
}

// The object names of a column's entries, rows as name[children]; unnamed spacers are skipped.
inline QString structure(QWidget* w);
inline QString layoutItems(QLayout* l) {
    QStringList out;
    for (int i = 0; l && i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (QWidget* c = it->widget()) out << structure(c);
        else if (it->layout()) out << layoutItems(it->layout());
    }
    out.removeAll(QString());
    return out.join(QLatin1Char(','));
}
inline QString structure(QWidget* w) {
    const QString name = w->objectName();
    if (name.startsWith(QLatin1String("dialog")) &&
        (name.endsWith(QLatin1String("Row")) || name == QLatin1String("dialogHeadingBody")))
        return name + QLatin1Char('[') + layoutItems(w->layout()) + QLatin1Char(']');
    return name;
}

}  // namespace kittest
