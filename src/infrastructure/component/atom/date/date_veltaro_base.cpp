/*
 * Keeps a calendar and an observable text in step. A change of the text, or of another field a
 * subclass listens to, runs `rebuild`, which copies the fields into the controller; a picked day
 * goes the other way, into the text.
 */
#include "infrastructure/component/atom/date/date_veltaro_base.h"

#include "infrastructure/component/atom/date/calendar_picker.h"
#include "platform/rx.h"

#include <QVBoxLayout>

DateVeltaroBase::DateVeltaroBase(qb::Rx<QString>* date, bool viewNavigation, QWidget* parent)
    : QWidget(parent), date_(date), viewNavigation_(viewNavigation) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
}

// Must be called from the subclass's constructor, not this base's, because `rebuild` calls the
// pure virtual `viewForBuild`.
void DateVeltaroBase::build(DatePickerController* controller) {
    controller_ = controller ? controller : new DatePickerController(this);
    picker_ = new CalendarPicker({.controller = controller_, .maxDate = QDate::currentDate(),
                                  .viewNavigation = viewNavigation_,
                                  .onSelectionChanged = [this](QDate d) { picked(d); }},
                                 this);
    layout()->addWidget(picker_);
    if (date_) listenTo(date_->signal());
    rebuild();
}

void DateVeltaroBase::listenTo(const QObject* rxSignal) {
    // The cast is unchecked, so the object passed must really be a `qb::RxSignal`.
    connect(static_cast<const qb::RxSignal*>(rxSignal), &qb::RxSignal::changed, this, &DateVeltaroBase::rebuild);
}

void DateVeltaroBase::rebuild() {
    // Null until `build` has run.
    if (!picker_) return;
    if (freshControllerPerBuild()) {
        // A new controller for every build: nothing of the last build's paging stays.
        controller_->setView(DatePickerController::View::Month);
        // The same object is emptied rather than replaced, so the picker's pointer and connection
        // stay valid.
        controller_->setSelectedDate({});
        controller_->setDisplayDate({});
    }
    if (const auto view = viewForBuild()) controller_->setView(*view);
    const std::optional<QDate> bound = date_ ? CalendarPicker::parseDate(date_->value()) : std::nullopt;
    // A text that is no date leaves nothing selected and shows the latest month.
    controller_->setSelectedDate(bound.value_or(QDate()));
    controller_->setDisplayDate(bound.value_or(QDate::currentDate()));
    // Moves the limit along when the day has changed since the last build.
    picker_->setMaxDate(QDate::currentDate());
}

void DateVeltaroBase::picked(QDate day) {
    if (date_) date_->set(CalendarPicker::formatDate(day));
    afterPick();
}
