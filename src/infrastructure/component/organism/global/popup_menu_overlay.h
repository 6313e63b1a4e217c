#pragma once
// An open menu inside the main window: a transparent layer over the whole window that closes
// the menu on a click outside it (or Escape), holding the menu's bubble with its entries.
#include <QWidget>

#include <functional>

class KitButton;

class PopupMenuOverlay : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QString icon;
        QString label;
        std::function<void()> action;
        QString objectName;
    };
    // Opens the menu with its top-left at `topLeft` (window coordinates, the bubble's body; the
    // pointer rises 10 above it), kept inside the window.
    static PopupMenuOverlay* open(QWidget* anchor, QPoint offset, const QList<Entry>& entries, qreal elevation,
                                  const QString& name);
    // The one open menu, if any.
    static PopupMenuOverlay* current();
    QWidget* panel() const { return panel_; }
    QList<KitButton*> entries() const { return buttons_; }
    // Chooses entry `i`: closes the menu, then runs its action.
    void choose(int i);
    void dismiss();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    PopupMenuOverlay(QWidget* window, const QList<Entry>& entries, qreal elevation);
    QWidget* panel_ = nullptr;
    QList<KitButton*> buttons_;
    QList<std::function<void()>> actions_;
};
