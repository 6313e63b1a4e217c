#pragma once
// The content pane of "/settingadmin": the one page of `menuIndex` and `subIndex` (the form page
// at 1, else the list page; entries 9 and 10 have one page). Any other entry shows `SystemBlank`.
#include <QPointer>
#include <QWidget>

class SettingadminController;

class CardContentSettingAdmin : public QWidget {
    Q_OBJECT
public:
    explicit CardContentSettingAdmin(SettingadminController* controller, QWidget* parent = nullptr);

    // The name of the page shown for the pair ("CommissionFeeView", ..., "SystemBlank").
    static QString pageFor(int menuIndex, int subIndex);
    QWidget* current() const { return current_; }
    // The page takes the whole content pane.
    QSize sizeHint() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }

private:
    void rebuild();
    QPointer<SettingadminController> controller_;
    QPointer<QWidget> current_;
};
