#pragma once
// The two-pane page frame: a 225-wide dark menu pane and a white content pane with a margin of
// 25. A "fit" pane sizes its content to the content's own width instead of filling the pane.
#include <QWidget>

class OrganismBase : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QWidget* menu = nullptr;
        QWidget* content = nullptr;
        bool fitMenu = false;
        bool fitContent = false;
    };
    explicit OrganismBase(Options o, QWidget* parent = nullptr);
    QWidget* menuPane() const { return menuPane_; }
    QWidget* contentPane() const { return contentPane_; }

private:
    QWidget* menuPane_;
    QWidget* contentPane_;
};
