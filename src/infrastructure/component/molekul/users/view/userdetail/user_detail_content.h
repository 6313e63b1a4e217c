#pragma once
// The "Profile" block of a user's detail page: basic and contact information of `detailUser`.
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class UsersController;

class UserDetailContent : public QWidget {
    Q_OBJECT
public:
    explicit UserDetailContent(UsersController* controller, QWidget* parent = nullptr);

    // "January 05, 1990"; empty when the text is no readable date.
    static QString birthdayText(const QString& dateOfBirth);
    // The address run: street, village, district, city and province, each title-cased.
    static QString addressText(const QString& address, const QString& village, const QString& district,
                               const QString& city, const QString& province);

private:
    void rebuild();
    QPointer<UsersController> controller_;
    QVBoxLayout* rows_ = nullptr;
};

// A label-value row: the label, ":", and the value text or view filling the rest, aligned at the top.
class WidgetDetailProfil : public QWidget {
    Q_OBJECT
public:
    WidgetDetailProfil(const QString& label, const QString& value, QWidget* view = nullptr, QWidget* parent = nullptr);
};
