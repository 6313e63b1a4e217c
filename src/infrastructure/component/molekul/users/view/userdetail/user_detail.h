#pragma once
// The administrator's page for one user: the header column, the "Profile" block or the network
// tree, and the activity timeline, all read from the users screen's controller.
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class UsersController;

class UserDetail : public QWidget {
    Q_OBJECT
public:
    explicit UserDetail(UsersController* controller, QWidget* parent = nullptr);

    // A user-row tap: loads the user, its account and activity, then opens the page with the
    // profile block; a failed load opens nothing.
    static void openFromRow(QPointer<UsersController> controller, const QString& id);
    // The header and activity columns' share of the row at a window width.
    static int sideShare(int windowWidth) { return windowWidth > 1230 ? 2 : 3; }
    // The frame of the users screen's detail pages: the app bar titled `title` over a grey page
    // holding one row of cards, 20 from every side; the page adds its cards to the row.
    static QHBoxLayout* frame(QWidget* page, const QString& title);
    // A white card of radius 6 around `child`, `margin` inside left and right, `vertical` above and below.
    static QWidget* card(QWidget* child, int margin, int vertical);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutColumns();
    QPointer<UsersController> controller_;
    QHBoxLayout* row_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* middle_ = nullptr;
    QWidget* headerGap_ = nullptr;
    QWidget* gap_ = nullptr;
    QWidget* activity_ = nullptr;
    bool treeShown_ = false;
};
