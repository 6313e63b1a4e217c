#pragma once
// The side menu of the finance and billing screens: "Menu" over one entry per list, the chosen
// one on dark grey. A tap runs the screen's choice (which sets the index and loads the list).
#include "platform/rx.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class MenuItem;

class SideListMenu : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QStringList entries;
        // The entries' object names, in order; the heading's is `prefix` + "Heading".
        QStringList names;
        QString prefix;
        // The chosen entry, owned by `owner`; read only while it lives.
        QPointer<QObject> owner;
        qb::Rx<int>* index = nullptr;
        std::function<void(int index)> onChoose;
    };
    explicit SideListMenu(Options o, QWidget* parent = nullptr);
    QList<MenuItem*> items() const { return items_; }

private:
    void highlight();
    Options o_;
    QList<MenuItem*> items_;
};
