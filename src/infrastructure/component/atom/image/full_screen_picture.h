#pragma once
// A picture over the whole screen on black. Dragged up or down it follows the pointer; let go
// beyond its close distance (kCloseDistance unless the opener gives another) it closes, nearer it
// springs back. Escape closes it too.
#include <QImage>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

class FullScreenPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCloseDistance = 300;

    struct Options {
        QString url;         // a network picture, through the memory cache
        QString cacheGroup;  // its cache group
        QString fallbackSvg; // shown when it fails to load
        QImage image;        // or a picture at hand (a picked local file)
        // How far a drag must go to close the view (the stage viewer closes sooner).
        int closeDistance = kCloseDistance;
    };
    explicit FullScreenPicture(Options o, QWidget* parent = nullptr);

    // Shows a new view over the whole screen; it deletes itself when closed.
    static FullScreenPicture* open(Options o);

    // How far the picture is dragged from its place (vertical, logical pixels).
    int offset() const { return offset_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void setOffset(int offset);

    QWidget* picture_ = nullptr;
    QVariantAnimation* spring_ = nullptr;
    int offset_ = 0;
    int pressY_ = 0;
    int closeDistance_ = kCloseDistance;
    bool dragging_ = false;
};
