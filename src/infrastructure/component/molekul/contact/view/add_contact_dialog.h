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
        // The note that an e-mail without an account will be registered, while no user is found.
        bool registrationNote = false;
        // Whether "Save" closes the dialog before it runs (otherwise the save closes it).
        bool closeOnSave = true;
        // What "Cancel" does; absent, it closes the dialog.
        std::function<void()> onCancel;
    };
    // What "Save" runs once the dialog has closed.
    using Save = std::function<QCoro::Task<>(QPointer<ContactController>)>;

    // Shows the dialog on the controller's add form; returns its route.
    static int show(ContactController* c, Options o, Save onSave);

    AddContactDialog(ContactController* c, Options o, QWidget* parent = nullptr);
    QLabel* mark() const { return mark_; }
    QLabel* note() const { return note_; }

private:
    void updatePicture();
    void updateMark();
    QPointer<ContactController> controller_;
    Options o_;
    QWidget* picture_ = nullptr;
    QLabel* mark_ = nullptr;
    QLabel* note_ = nullptr;
};
