#pragma once
// The menu pane of "/settingadmin": "Menu" over five one-panel accordions ("CRM", "Profil",
// "Contact", "System Data", "Finance"), each shown only to the roles its gate names. Opening one
// panel closes the others; its entries set the page and start that page's load.
#include <QList>
#include <QPointer>
#include <QWidget>

class MenuItem;
class SettingadminController;
class QToolButton;
class QVariantAnimation;

class CardMenuSettingAdmin : public QWidget {
    Q_OBJECT
public:
    explicit CardMenuSettingAdmin(SettingadminController* controller, QWidget* parent = nullptr);

    // A tap on the entry of `menuIndex`: the list page of that entry, and its load started.
    static void select(SettingadminController* c, int menuIndex);
    // Whether the roles text passes the gate of panel `slot`.
    static bool passes(int slot, const QString& roles);

    // Tapping the open/close arrow of panel `slot`.
    void toggle(int slot);
    bool isOpen(int slot) const { return open_.value(slot); }
    // The panel of `slot` (hidden when its gate does not pass).
    QWidget* panel(int slot) const { return panels_.value(slot).frame; }
    // As wide as the entries, as high as the pane allows: the frame places the menu at its own
    // size, and the list scrolls only when the pane is lower than the open panel.
    QSize sizeHint() const override;

private:
    struct Panel {
        QWidget* frame = nullptr;
        QWidget* body = nullptr;
        QToolButton* arrow = nullptr;
        QVariantAnimation* animation = nullptr;
        QList<QPair<int, MenuItem*>> entries;
    };
    void redraw();
    void showOpenState(int slot, bool animate);

    QPointer<SettingadminController> controller_;
    QList<bool> open_;
    QList<Panel> panels_;
    QWidget* inner_ = nullptr;
};
