#pragma once
// The "Sort and Filter" dialog of the invoice lists (finance and billing): the halves
// "Ascending" and "Descending" over their rules, the radio rows "Date" and "Most recent", the
// buttons "Reset" and "Done" and the close mark. The body follows the two sort fields and its
// taps only write them; each screen says what "Done" and "Reset" do.
#include "platform/rx.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace invoicesort {

struct Fields {
    // "asc" or "desc"; "date" or "created_at"; owned by `owner`, written only while it lives.
    QPointer<QObject> owner;
    qb::Rx<QString>* sortType = nullptr;
    qb::Rx<QString>* sortBy = nullptr;
};

QWidget* body(const Fields& fields);

// Opens the dialog. "Done" and "Reset" close it, then run their action; the close mark only
// closes it (the values tapped stay for the next load). Returns the dialog's route id.
int show(const Fields& fields, std::function<void()> onDone, std::function<void()> onReset);

}  // namespace invoicesort
