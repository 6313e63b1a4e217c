#pragma once
// "Contact Person Engineering": the engineering contact persons of the open record in a dark-
// titled box, with their add, edit and remove dialogs. They change only while the record is in
// "Survey"; each showing of the box loads the list.
#include <QPointer>
#include <QWidget>

class CrmController;
class QShowEvent;
class QToolButton;
class QVBoxLayout;
class QLabel;
namespace crm::contact_person_list { struct Datum; }

class ContactPersonEngineerBox : public QWidget {
    Q_OBJECT
public:
    explicit ContactPersonEngineerBox(CrmController* controller, QWidget* parent = nullptr);

    // Each returns the dialog's route id (0: nothing opened).
    // Fresh empty fields, then "Add Contact Person Engineering".
    static int showAdd(CrmController* controller);
    // The row's values in fresh fields, then "Edit Contact Person Engineering".
    static int showEdit(CrmController* controller, const crm::contact_person_list::Datum& row);
    // "Alert!" over the edit dialog `editRoute`; its "Remove Contact" closes both.
    static int showRemove(CrmController* controller, const QString& name, const QString& phone, int editRoute);
    // The card's description line.
    static QString descriptionText(const crm::contact_person_list::Datum& row);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuild();

    QPointer<CrmController> controller_;
    QToolButton* add_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QWidget* scroll_ = nullptr;
    QLabel* more_ = nullptr;
};
