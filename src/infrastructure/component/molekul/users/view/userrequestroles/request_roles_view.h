#pragma once
// The "Request Role" block of the users screen: title with the status sort icon, the search box,
// the requests (shimmer bars while loading) and the page bar.
#include <QPointer>
#include <QWidget>

class PagedPersonList;
class RequestRolesModel;
class UsersController;

class RequestRolesView : public QWidget {
    Q_OBJECT
public:
    explicit RequestRolesView(UsersController* controller, QWidget* parent = nullptr);
    RequestRolesModel* model() const { return model_; }

    // The "Sort by Status" dialog: choosing an option only sets the filter; "Done" closes it and
    // loads the current page. Returns its route id.
    static int showSortByStatus(UsersController* controller);
    // The dialog's option buttons, for tests.
    static QWidget* buildSortByStatusBody(UsersController* controller);

private:
    QPointer<UsersController> controller_;
    RequestRolesModel* model_ = nullptr;
    PagedPersonList* list_ = nullptr;
};
