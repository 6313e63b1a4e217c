#pragma once
// An empty box: what a page's content switch shows when its menu selection matches nothing.
#include <QWidget>

class SystemBlank : public QWidget {
    Q_OBJECT
public:
    explicit SystemBlank(QWidget* parent = nullptr) : QWidget(parent) { setObjectName(QStringLiteral("systemBlank")); }
};
