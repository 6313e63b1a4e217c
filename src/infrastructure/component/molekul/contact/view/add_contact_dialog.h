#pragma once
// The add-contact dialog: picture of the user found, "Name", "Email" with the look-up on every
// change and its mark, "Contact Type" and "Relation"; "Cancel" and "Save" at the right end.
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>

class ContactController;
class QLabel;

class AddContactDialog : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString heading;
        bool emailReadOnly = false;
        // The e-mail's mark: always there (true or false mark), or only while a user is found.
        bool markAlways = true;
    };
    // What "Save" runs once the dialog has closed.
    using Save = std::function<QCoro::Task<>(QPointer<ContactController>)>;

    // Shows the dialog on the controller's add form; returns its route.
    static int show(ContactController* c, Options o, Save onSave);

    AddContactDialog(ContactController* c, Options o, QWidget* parent = nullptr);
    QLabel* mark() const { return mark_; }

private:
    void updatePicture();
    void updateMark();
    QPointer<ContactController> controller_;
    Options o_;
    QWidget* picture_ = nullptr;
    QLabel* mark_ = nullptr;
};
