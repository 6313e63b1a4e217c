#pragma once
// The "Profile" block of a user's detail page: basic and contact information of `detailUser`,
// or of another user record the page shows.
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;
class UsersController;
namespace qb {
class RxSignal;
}

class UserDetailContent : public QWidget {
    Q_OBJECT
public:
    // The texts of the rows; `address` is the whole address run.
    struct Facts {
        QString gender;
        QString birthday;
        QString phone;
        QString email;
        QString address;
        // The address run fills the rest of its row; otherwise it keeps its own width.
        bool stretchAddress = true;
    };

    explicit UserDetailContent(UsersController* controller, QWidget* parent = nullptr);
    // Shows what `read` gives, again each time `changed` fires.
    UserDetailContent(const qb::RxSignal* changed, std::function<Facts()> read, QWidget* parent = nullptr);

    // "January 05, 1990"; empty when the text is no readable date.
    static QString birthdayText(const QString& dateOfBirth);
    // The address run: street, village, district, city and province, each title-cased.
    static QString addressText(const QString& address, const QString& village, const QString& district,
                               const QString& city, const QString& province);

private:
    void rebuild();
    std::function<Facts()> read_;
    QVBoxLayout* rows_ = nullptr;
};

// A label-value row: the label, ":", and the value text or view filling the rest, aligned at the top.
class WidgetDetailProfil : public QWidget {
    Q_OBJECT
public:
    WidgetDetailProfil(const QString& label, const QString& value, QWidget* view = nullptr, QWidget* parent = nullptr,
                       bool stretchView = true);
};
