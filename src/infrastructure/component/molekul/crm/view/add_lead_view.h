#pragma once
// The lead form in the CRM's content pane: add mode from "Add Lead", edit mode from the pencil of
// the lead detail page. It holds no state of its own; everything lives in the CRM controller.
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class CrmController;
class QVBoxLayout;

class AddLeadView : public QWidget {
    Q_OBJECT
public:
    explicit AddLeadView(CrmController* controller, QWidget* parent = nullptr);
    CrmController* controller() const { return controller_; }

    // "Save": stores the lead, then opens its detail page (a refused add returns to the list).
    static QCoro::Task<> save(QPointer<CrmController> c);
    // "Cancel": add mode back to the list; edit mode to the lead's detail page, edits dropped.
    static QCoro::Task<> cancel(QPointer<CrmController> c);
    // A back request while the form shows; the CRM screen stays in every case. Edit mode asks
    // first (the "Alert!" dialog, whose route id is returned; 0 when none).
    static int back(CrmController* c);
    // A contact chosen: the address is cleared and the contact's addresses load.
    static QCoro::Task<> chooseContact(QPointer<CrmController> c, QString contactId);
    // The square button beside "Contact": a new contact through the contacts screen.
    static QCoro::Task<> addContact(QPointer<CrmController> c);
    // The square button beside "Address": the contact's addresses on the contacts screen.
    static QCoro::Task<> addAddress(QPointer<CrmController> c);

private:
    void rebuild();
    void rebuildBody();
    QPointer<CrmController> controller_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};
