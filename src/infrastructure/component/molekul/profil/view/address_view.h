#pragma once
// The "Address" tab of the own profile: the saved region and street address, and "Edit Address".
// Building it reloads the profile.
#include <QPointer>
#include <QWidget>

class ProfileController;
class QVBoxLayout;

class AddressView : public QWidget {
    Q_OBJECT
public:
    explicit AddressView(ProfileController* controller, QWidget* parent = nullptr);
    // A value as shown: title-cased; an absent value (empty or "null") as an empty line.
    static QString shown(const QString& value);
    static void openEditAddress(QPointer<ProfileController> controller);

private:
    void rebuildRows();
    QPointer<ProfileController> controller_;
    QVBoxLayout* rows_ = nullptr;
};
