#pragma once
// The direct project form in the CRM's content pane: add mode from "Add Direct Project", edit
// mode from the pencil of the project page. It holds no state of its own; every value lives in
// the CRM controller. The contact and address choices are the lead form's.
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class CrmController;
class QVBoxLayout;

class EditProjectView : public QWidget {
    Q_OBJECT
public:
    explicit EditProjectView(CrmController* controller, QWidget* parent = nullptr);
    CrmController* controller() const { return controller_; }

    // "Save" or "Update": stores the form, then opens the project's page over the list. A
    // refused store stays on the form with every value as typed.
    static QCoro::Task<> save(QPointer<CrmController> c);
    // "Cancel": add mode back to the list; edit mode to the project's page.
    static QCoro::Task<> cancel(QPointer<CrmController> c);
    // The date button: the month calendar on a copy of the project date (no day after today);
    // "Save" keeps the day, "Cancel" leaves the date as it was. Its route id.
    static int chooseDate(CrmController* c);
    // "05 January 2024" of a "yyyy-MM-dd" (or ISO date-time) text; empty when it is no date.
    static QString dateText(const QString& date);

private:
    void rebuild();
    void rebuildBody();
    QPointer<CrmController> controller_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};
