#pragma once
// "Add Lead Engineer" and "Add From Engineer": the engineer users with a search, a tap choosing
// or dropping a user. The dialog works on a copy of `engineerRequest`; only "Save" puts the copy
// in place and sends it, so "Cancel" and the close icon leave the record's choice as it was.
#include "platform/open_record.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CrmController;
class QVBoxLayout;
namespace QCoro { template <class T> class Task; }

// One entry of the choice: `type` "Lead Engineer" or "Engineer", and the user's id.
struct EngineerPick {
    QString type;
    QString userId;
    bool operator==(const EngineerPick&) const = default;
};

class EngineerAssignDialog : public QWidget {
    Q_OBJECT
public:
    enum class Kind { LeadEngineer, Engineer };

    // Gives the search a fresh field, starts the user load and opens the lead engineer dialog
    // at once; returns its route id (0: nothing opened).
    static int openLead(CrmController* controller);
    // The same for the engineer dialog, which opens once the users have arrived.
    static QCoro::Task<int> openEngineer(QPointer<CrmController> controller);

    EngineerAssignDialog(CrmController* controller, Kind kind, QWidget* parent = nullptr);

    // The choice as the taps made it so far.
    const QList<EngineerPick>& picked() const { return picked_; }
    void tap(const QString& userId);
    // "Save": `routeId` closes, the copy becomes `engineerRequest`, and the stage's save runs
    // with `isSubmitting` set until it and its reloads are done.
    void save(int routeId);

    // The tap rules on a choice: the user becomes the only lead engineer (and no engineer); an
    // engineer is added, or removed with every entry of theirs; the lead engineer stays as is.
    static QList<EngineerPick> chooseLead(QList<EngineerPick> request, const QString& userId);
    static QList<EngineerPick> toggleEngineer(QList<EngineerPick> request, const QString& userId);
    static bool has(const QList<EngineerPick>& request, const QString& type, const QString& userId);

    // The box keeps its size however many rows it holds (the rows scroll inside it).
    QSize sizeHint() const override { return {400, 300}; }

private:
    void rebuild();
    void markRows();

    QPointer<CrmController> controller_;
    Kind kind_;
    QList<EngineerPick> picked_;
    // The record the dialog was opened on: a save after another record opened writes nothing.
    qb::RecordTicket life_;
    QVBoxLayout* rows_ = nullptr;
};
