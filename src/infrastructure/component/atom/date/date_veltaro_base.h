#pragma once
// What the kit's three date pickers share: a calendar bound to an observable "yyyy-MM-dd" text,
// rebuilt whenever a field it reads changes, with nothing after the moment of the build
// selectable.
#include <QWidget>

#include <optional>

#include "infrastructure/component/atom/date/date_picker_controller.h"

class CalendarPicker;
namespace qb {
template <class T>
class Rx;
}

class DateVeltaroBase : public QWidget {
    Q_OBJECT
public:
    CalendarPicker* picker() const { return picker_; }
    DatePickerController* pickerController() const { return controller_; }
    // Reads the bound fields again (each observed change calls it).
    void rebuild();

protected:
    DateVeltaroBase(qb::Rx<QString>* date, bool viewNavigation, QWidget* parent);
    // Makes the picker; `controller` is the caller's, or null for one of the picker's own.
    void build(DatePickerController* controller);
    void listenTo(const QObject* rxSignal);
    // The view for this build, or nothing to leave it as it is.
    virtual std::optional<DatePickerController::View> viewForBuild() const = 0;
    // Whether each build starts from a fresh controller.
    virtual bool freshControllerPerBuild() const { return false; }
    virtual void afterPick() {}

private:
    void picked(QDate day);

    qb::Rx<QString>* date_;
    bool viewNavigation_;
    DatePickerController* controller_ = nullptr;
    CalendarPicker* picker_ = nullptr;
};
