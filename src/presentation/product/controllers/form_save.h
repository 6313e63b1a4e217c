#pragma once
// What the two catalogue forms share: the status text of the switch and the snackbar after a
// store or update (fixed texts; the reply's message is not shown).
#include <QCoroTask>
#include <QPointer>

#include <optional>

namespace FormSave {

enum class Kind { Add, Edit };

QString status(bool active);

// The result of a save that sent nothing.
QCoro::Task<bool> refused();

// Waits for the reply; true when it came with `status` true. Shows "Success!" or "Failed!",
// whatever page is open by then.
template <class Reply>
QCoro::Task<bool> report(QCoro::Task<std::optional<Reply>> call, Kind kind);

}  // namespace FormSave
