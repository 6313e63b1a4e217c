#pragma once
// The "Skills" tab of the own profile: the own skills as cards with a search box, "Add Skill"
// and each card's "Delete Skill", or the empty state while the user has none. Building it
// reloads the own skills.
#include <QPointer>
#include <QWidget>

class ProfileController;
class QStackedWidget;
class QVBoxLayout;

class SkillView : public QWidget {
    Q_OBJECT
public:
    explicit SkillView(ProfileController* controller, QWidget* parent = nullptr);

    // "Add Skill": waits for the catalogue, clears the choice, then asks.
    static void openAddSkill(QPointer<ProfileController> controller);
    static void openDeleteSkill(QPointer<ProfileController> controller, const QString& id, const QString& name);

private:
    void showState();
    void rebuildCards();
    QPointer<ProfileController> controller_;
    QStackedWidget* pages_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
};
