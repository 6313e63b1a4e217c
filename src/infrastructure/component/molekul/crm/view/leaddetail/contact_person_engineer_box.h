#pragma once
// "Contact Person Engineering": the engineering contact persons of the open record in a dark-
// titled box, with their add, edit and remove dialogs. They change only while the record is in
// "Survey"; each showing of the box loads the list.
#include <QPointer>
#include <QWidget>

class CrmController;
class QShowEvent;
class SurveyReportHost;
class QToolButton;
class QVBoxLayout;
class QLabel;
class QObject;
class SurveyReportWrites;
namespace crm::contact_person_list { struct Datum; }

// The dialogs' fields: 440 wide with a phone of "+", "," and digits on the lead detail page;
// the survey report's take any text, 400 wide.
struct ContactPersonDialogLook {
    int fieldWidth = 440;
    bool phoneDigitsOnly = true;
};

class ContactPersonEngineerBox : public QWidget {
    Q_OBJECT
public:
    // What the placing tab decides: the CRM offers the add icon and the pencils in "Survey" and
    // keeps the list 190 high; a job's tab offers the add icon always, fits the body to its rows
    // (70, 120, 190 for none, one, two or more) and offers "Remove Contact" to its creator only.
    struct Rules {
        bool addAlways = false;
        bool fittedHeight = false;
        bool removeByCreatorOnly = false;
    };

    explicit ContactPersonEngineerBox(CrmController* controller, QWidget* parent = nullptr);
    ContactPersonEngineerBox(SurveyReportHost* host, Rules rules, QWidget* parent = nullptr);
    // The body's height for `count` rows under the fitted rule.
    static int fittedHeight(qsizetype count);
    // Whether the signed-in user `userId` created the row (both ids present and equal).
    static bool createdBy(const crm::contact_person_list::Datum& row, const QString& userId);

    using Look = ContactPersonDialogLook;
    static Look reportLook() { return {400, false}; }

    // Each returns the dialog's route id (0: nothing opened). The writes run only while `owner`
    // lives.
    // Fresh empty fields, then "Add Contact Person Engineering".
    static int showAdd(SurveyReportWrites& writes, QObject* owner, Look look = {});
    // The row's values in fresh fields, then "Edit Contact Person Engineering".
    static int showEdit(SurveyReportWrites& writes, QObject* owner, const crm::contact_person_list::Datum& row,
                        Look look = {}, bool offerRemove = true);
    // "Alert!" over the edit dialog `editRoute`; its "Remove Contact" closes both.
    static int showRemove(SurveyReportWrites& writes, QObject* owner, const QString& name, const QString& phone,
                          int editRoute);
    static int showAdd(CrmController* controller);
    static int showEdit(CrmController* controller, const crm::contact_person_list::Datum& row);
    static int showRemove(CrmController* controller, const QString& name, const QString& phone, int editRoute);
    // The card's description line.
    static QString descriptionText(const crm::contact_person_list::Datum& row);

    // The pieces the survey report's contact card shares: one contact's card (with `edit` at its
    // right end when given), the "No contact available" block, the pencil, and the arrow under
    // the list, dark once `count` rows scroll.
    static QWidget* contactCard(const crm::contact_person_list::Datum& row, QToolButton* edit);
    static QWidget* emptyBlock(int verticalMargin);
    static QToolButton* editButton();
    static void showMoreArrow(QLabel* arrow, qsizetype count);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuild();

    SurveyReportHost* host_ = nullptr;
    QPointer<QObject> hostObject_;
    Rules rules_;
    QToolButton* add_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QWidget* scroll_ = nullptr;
    QLabel* more_ = nullptr;
};
