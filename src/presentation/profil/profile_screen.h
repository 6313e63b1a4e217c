#pragma once
// The page of "/profil": the app bar "Profil" over the own profile.
#include <QPointer>
#include <QWidget>

class ProfileController;

class ProfileScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProfileScreen(QWidget* parent = nullptr);
    ProfileController* controller() const { return controller_; }

private:
    QPointer<ProfileController> controller_;
};
