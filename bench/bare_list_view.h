#pragma once
// The yardstick of the list benchmarks: a bare QListView over a QStringListModel of `texts`,
// laid out, scrolled to its end and painted at `size`; returns the milliseconds it took.
#include <QElapsedTimer>
#include <QListView>
#include <QPixmap>
#include <QStringListModel>

#include <cstddef>

inline double buildBareList(const QStringList& texts, QSize size, std::size_t& sink) {
    QStringListModel model;
    QListView view;
    view.setModel(&model);
    view.resize(size);
    view.show();
    QElapsedTimer t;
    t.start();
    model.setStringList(texts);
    view.doItemsLayout();
    view.scrollToBottom();
    const QPixmap shot = view.grab();
    sink += shot.width() + model.rowCount();
    return double(t.nsecsElapsed()) / 1e6;
}
