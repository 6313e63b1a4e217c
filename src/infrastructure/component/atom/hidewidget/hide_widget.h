#pragma once
// Draws nothing and takes no space: what a branch shows when it shows nothing.
#include <QWidget>

class HideWidget : public QWidget {
    Q_OBJECT
public:
    explicit HideWidget(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("hideWidget"));
        setFixedSize(0, 0);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};
