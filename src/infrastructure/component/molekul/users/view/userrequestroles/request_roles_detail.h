#pragma once
// The page of one role request, laid out as a user's detail page: the requesting user's header,
// the "Profile" block, and a column with "Activity" over "Role Approval".
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class UsersController;

class RequestRolesDetail : public QWidget {
    Q_OBJECT
public:
    explicit RequestRolesDetail(UsersController* controller, QWidget* parent = nullptr);

    // A request-row tap: loads the request under the veil, then opens the page with it; a failed
    // or refused load opens nothing.
    static void openFromRow(QPointer<UsersController> controller, const QString& id);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QHBoxLayout* row_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* side_ = nullptr;
};
