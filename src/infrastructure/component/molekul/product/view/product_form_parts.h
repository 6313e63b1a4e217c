#pragma once
// What the two catalogue forms share: the heading row with its path, the white card the fields
// sit in, the "Active" row with its switch, and "Cancel" and "Save".
#include "platform/rx.h"

#include <QCoroTask>

#include <functional>

class CustomSwitch;
class QVBoxLayout;
class QWidget;

namespace ProductFormParts {

// "<title>" on the left; "<path>" in red and " / <title path>" in light grey on the right.
QWidget* heading(const QString& title, const QString& path, const QString& here);
// The card; the fields go into the returned column.
QVBoxLayout* card(QWidget* page, QVBoxLayout* pageColumn);
// The label "Active" and the switch on `isActive` (shown as it is now; a tap gives `onChanged`
// the new value).
CustomSwitch* activeRow(const qb::RxRead<bool>& isActive, std::function<void(bool)> onChanged, QVBoxLayout* column);
// The same, a tap setting `isActive`.
CustomSwitch* activeRow(qb::Rx<bool>& isActive, QVBoxLayout* column);
// "Cancel" and "Save" at the right end. A press of "Save" while the last one still runs is
// ignored, so one press never stores a record twice.
QWidget* buttons(QWidget* context, std::function<void()> onCancel, std::function<QCoro::Task<bool>()> onSave,
                 std::function<void()> onSaved);

}  // namespace ProductFormParts
