#pragma once
// The personal-data card of the own profile: picture, name, the six data rows with their edit
// dialogs, "Log Out" and "Delete Account". Rebuilds when the record or the role changes.
#include <QPointer>
#include <QScrollArea>

class ProfileController;
class QVBoxLayout;

class CardDetailProfil : public QScrollArea {
    Q_OBJECT
public:
    explicit CardDetailProfil(ProfileController* controller, QWidget* parent = nullptr);
    // The name line: first name and a blank, the middle name and a blank when there is one, then
    // the last name; empty without a first name.
    static QString fullName(const std::optional<QString>& first, const std::optional<QString>& middle,
                            const std::optional<QString>& last);

private:
    void rebuild();
    QPointer<ProfileController> controller_;
    QWidget* body_ = nullptr;
    bool pending_ = false;
};
