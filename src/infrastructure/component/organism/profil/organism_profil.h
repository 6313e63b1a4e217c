#pragma once
// The body of the own profile page: the personal-data card (2 shares of the width on a window
// wider than 1230, else 3) beside the tab card (7 shares).
#include <QPointer>
#include <QWidget>

class ProfileController;
class QHBoxLayout;

class OrganismProfil : public QWidget {
    Q_OBJECT
public:
    explicit OrganismProfil(ProfileController* controller, QWidget* parent = nullptr);
    static int detailShares(int windowWidth) { return windowWidth > 1230 ? 2 : 3; }
    int currentDetailShares() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QHBoxLayout* row_ = nullptr;
};
