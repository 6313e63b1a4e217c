/*
 * Builds the shared pieces of the catalogue forms and runs their save. A form puts heading() on
 * its page, fills the column that card() returns, and ends with activeRow() and buttons() as it
 * needs. The pieces hold no record data: values and actions come in from the form as observables
 * and functions. A press of "Save" starts the coroutine runSave(), which shares a busy flag with
 * the later presses of that same button.
 */
#include "infrastructure/component/molekul/product/view/product_form_parts.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/extentions/custom_switch.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

// The arguments live in the coroutine, so the press may outlive its button.
QCoro::Task<> runSave(std::shared_ptr<bool> busy, QPointer<QWidget> guard, std::function<QCoro::Task<bool>()> onSave,
                      std::function<void()> onSaved) {
    // The flag is tested and set before `onSave` is called. A second press while the first one
    // waits starts a coroutine of its own, finds the flag set and ends at once, without calling
    // `onSave`.
    if (*busy) co_return;
    *busy = true;
    QCoro::Task<bool> call = onSave();
    const bool ok = co_await std::move(call);  // unguarded: the save's own outcome; the button's flag ends with it
    *busy = false;
    // The form may have been closed during the wait, so `onSaved` runs only while the guarded
    // widget still exists. A save that gives false leaves the form as it is, and the cleared flag
    // lets the user press again.
    if (ok && guard && onSaved) onSaved();
}

}  // namespace

namespace ProductFormParts {

// Both path texts are shown as given: no separator is added, so the " / " has to be part of
// `here`.
QWidget* heading(const QString& title, const QString& path, const QString& here) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("productFormHeading"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* titleLabel = new KitLabel(title);
    titleLabel->setObjectName(QStringLiteral("productFormTitle"));
    headingSemi2.copyWith(KitColor::darkText).applyTo(titleLabel);
    line->addWidget(titleLabel);
    line->addStretch();
    auto* pathLabel = new KitLabel(path);
    pathLabel->setObjectName(QStringLiteral("productFormPath"));
    regular4.copyWith(KitColor::brandRed).applyTo(pathLabel);
    line->addWidget(pathLabel);
    auto* hereLabel = new KitLabel(here);
    hereLabel->setObjectName(QStringLiteral("productFormPathHere"));
    regular4.copyWith(KitColor::grey).applyTo(hereLabel);
    line->addWidget(hereLabel);
    return row;
}

// The stretch added after the card keeps it at the top at its own height. Anything the caller adds
// to `pageColumn` later ends up below that stretch.
QVBoxLayout* card(QWidget* page, QVBoxLayout* pageColumn) {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* card = new CardVeltaro({.child = inner, .radius = 10});
    card->setObjectName(QStringLiteral("productFormCard"));
    pageColumn->addWidget(card);
    pageColumn->addStretch();
    Q_UNUSED(page);
    return column;
}

// Passes on to the overload below with a setter as `onChanged`. The setter holds a reference, so
// `isActive` must outlive the switch.
CustomSwitch* activeRow(qb::Rx<bool>& isActive, QVBoxLayout* column) {
    return activeRow(isActive, [&isActive](bool on) { isActive = on; }, column);
}

CustomSwitch* activeRow(const qb::RxRead<bool>& isActive, std::function<void(bool)> onChanged, QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    auto* label = new KitLabel(QStringLiteral("Active"));
    label->setObjectName(QStringLiteral("productFormActiveLabel"));
    TextStyle{14, QFont::DemiBold, KitColor::darkText}.applyTo(label);
    row->addWidget(label);
    row->addSpacing(12);
    auto* sw = new CustomSwitch({.value = isActive(), .onChanged = std::move(onChanged)});
    sw->setObjectName(QStringLiteral("productFormActive"));
    // Keeps the switch in step when the value changes elsewhere, such as when a record is loaded
    // into the form. The listener is tied to the switch but reads `isActive` by reference, so the
    // observable must live at least as long. A tap changes `isActive` only if `onChanged` does so.
    isActive.listen(sw, [sw, &isActive] { sw->setValue(isActive()); });
    row->addWidget(sw);
    row->addStretch();
    column->addLayout(row);
    return sw;
}

QWidget* buttons(QWidget* context, std::function<void()> onCancel, std::function<QCoro::Task<bool>()> onSave,
                 std::function<void()> onSaved) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 0);
    line->setSpacing(12);
    line->addStretch();
    auto* cancel = new OutlinedVeltaroButton({.text = QStringLiteral("Cancel"),
                                              .textStyle = headingSemi5,
                                              .borderColor = KitColor::brandRed,
                                              .onPressed = onCancel,
                                              .shape = 6,
                                              .width = 110,
                                              .height = 45});
    cancel->setObjectName(QStringLiteral("productFormCancel"));
    line->addWidget(cancel);
    // One flag for each pair of buttons, made here so that it outlasts a single press. It is
    // shared because a running save still clears it after the buttons are gone.
    auto busy = std::make_shared<bool>(false);
    // Watches the form and not the button: `context` should be the widget that `onSaved` works on.
    QPointer<QWidget> guard(context);
    // Nothing waits for the returned task. QCoro starts it at once and lets it run on after its
    // Task object is dropped.
    auto save = [busy, guard, onSave, onSaved] { runSave(busy, guard, onSave, onSaved); };
    auto* saveButton = new ElevatedVeltaroButton({.text = QStringLiteral("Save"),
                                                  .textStyle = headingSemi5,
                                                  .textColor = KitColor::white,
                                                  .backgroundColor = KitColor::brandRed,
                                                  .onPressed = [save] { save(); },
                                                  .shape = 6,
                                                  .width = 110,
                                                  .height = 45});
    saveButton->setObjectName(QStringLiteral("productFormSave"));
    line->addWidget(saveButton);
    return row;
}

}  // namespace ProductFormParts
