#pragma once
// The "Upgrade Request" tab of the own profile: the user's open role requests, each with its own
// cancel, or the offer to choose a role. Building it reloads the own requests.
#include <QPointer>
#include <QWidget>

class ProfileController;
class QVBoxLayout;

class UpgradeRolesView : public QWidget {
    Q_OBJECT
public:
    explicit UpgradeRolesView(ProfileController* controller, QWidget* parent = nullptr);

    // "Choose Role Request": waits for the groups on offer, then opens the choice dialog.
    static void openChooseRole(QPointer<ProfileController> controller);

private:
    void rebuild();
    QPointer<ProfileController> controller_;
    QVBoxLayout* column_ = nullptr;
};
