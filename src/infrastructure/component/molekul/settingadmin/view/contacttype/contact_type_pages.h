#pragma once
// The contact-type pages of the settings: the list (icons, the delete-only menu) and the add form.
#include <QPointer>
#include <QWidget>

class SettingadminController;

class ContactTypeView : public QWidget {
    Q_OBJECT
public:
    explicit ContactTypeView(SettingadminController* controller, QWidget* parent = nullptr);

private:
    QPointer<SettingadminController> controller_;
};

class AddContactTypeView : public QWidget {
    Q_OBJECT
public:
    explicit AddContactTypeView(SettingadminController* controller, QWidget* parent = nullptr);

private:
    QPointer<SettingadminController> controller_;
};
