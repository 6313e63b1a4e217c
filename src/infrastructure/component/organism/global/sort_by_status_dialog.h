#pragma once
// The "Sort by Status" dialog of the lists that filter by a status: one wide button per status,
// the one equal to the filter drawn selected while the dialog is open. Pressing a button only
// sets the filter; "Done" closes the dialog and then runs the list's load; a click outside does
// not close it.
#include <QList>
#include <QString>

#include <functional>

class QObject;
class QWidget;
namespace qb { template <class T> class Rx; }

namespace sortbystatus {

struct Option {
    QString label;
    QString status;
    // Empty: no icon.
    QString icon;
    QString objectName;
};

// The sort icon (28) of a list's heading that opens the dialog.
QWidget* sortButton(const QString& objectName, std::function<void()> onClick);
// The option buttons over `filter`, which `owner` keeps alive (nothing is set once it is gone).
QWidget* body(QObject* owner, qb::Rx<QString>* filter, const QList<Option>& options, const QString& bodyName);
// Shows the dialog; its "Done" button is named `doneName`. Returns the dialog's route id.
int show(QObject* owner, qb::Rx<QString>* filter, const QList<Option>& options, const QString& bodyName,
         const QString& doneName, std::function<void()> onDone);

}  // namespace sortbystatus
