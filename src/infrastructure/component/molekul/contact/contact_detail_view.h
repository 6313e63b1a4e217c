#pragma once
// The header panel of the contact page: picture, name line, e-mail, type and relation, with
// "Edit Contact Profile" and "Remove Contact".
#include <QPointer>
#include <QWidget>

class ContactController;
class FormList;
class NetworkAvatar;
class QLabel;

class ContactDetailView : public QWidget {
    Q_OBJECT
public:
    explicit ContactDetailView(ContactController* c, QWidget* parent = nullptr);
    QLabel* nameLabel() const { return name_; }
    NetworkAvatar* picture() const { return picture_; }
    FormList* emailRow() const { return email_; }
    FormList* typeRow() const { return type_; }
    FormList* relationRow() const { return relation_; }

    // "Edit Contact Profile": returns the dialog's route.
    static int showEditDialog(ContactController* c);
    // "Remove Contact": returns the dialog's route. `page` is the detail page's route.
    static int showRemoveDialog(ContactController* c, int page);

private:
    void rebuild();
    QPointer<ContactController> controller_;
    NetworkAvatar* picture_ = nullptr;
    QLabel* name_ = nullptr;
    FormList* email_ = nullptr;
    FormList* type_ = nullptr;
    FormList* relation_ = nullptr;
    QWidget* rows_ = nullptr;
};
