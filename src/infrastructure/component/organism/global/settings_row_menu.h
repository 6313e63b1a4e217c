#pragma once
// The "Settings" pill of a table row: an outlined button that opens the row's action menu
// 1 right of and 25 below itself, raised at elevation 5, in the bubble outline.
#include <QAbstractButton>

#include "infrastructure/component/organism/global/popup_menu_overlay.h"

class SettingsRowMenu : public QAbstractButton {
    Q_OBJECT
public:
    explicit SettingsRowMenu(QList<PopupMenuOverlay::Entry> entries, QWidget* parent = nullptr);
    PopupMenuOverlay* openMenu();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<PopupMenuOverlay::Entry> entries_;
};
