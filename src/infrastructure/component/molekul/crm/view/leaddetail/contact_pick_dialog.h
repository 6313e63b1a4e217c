#pragma once
// "Add From Contact": the contact book with a search, a tap choosing or dropping a contact as a
// surveyor. The dialog works on a copy of `surveyorIds`; only "Save" puts the copy back and saves
// it, so "Cancel" and the close icon leave the lead's surveyors as they were.
#include "platform/open_record.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class CrmController;
class QVBoxLayout;

class ContactPickDialog : public QWidget {
    Q_OBJECT
public:
    // Opened from the empty state (names as the book has them, saved without a busy page) or
    // from the top row ("Draft" only: display names, framed rows, the page busy while it saves).
    enum class Variant { EmptyState, TopRow };

    // Starts the contact load, gives the search a fresh field and opens the dialog; returns its
    // route id (0: nothing opened).
    static int open(CrmController* controller, Variant variant);

    ContactPickDialog(CrmController* controller, Variant variant, QWidget* parent = nullptr);
    // The surveyors as the taps made them so far.
    const QStringList& picked() const { return picked_; }
    void tap(const QString& contactId);
    // "Save": the copy becomes `surveyorIds` and is saved; `routeId` closes first.
    void save(int routeId);

private:
    void rebuild();
    void markChosen();

    QPointer<CrmController> controller_;
    Variant variant_;
    QStringList picked_;
    // The lead the dialog was opened on: a save after another record opened writes nothing.
    qb::RecordTicket life_;
    QVBoxLayout* rows_ = nullptr;
};
