#pragma once
// A month-view date picker bound to one observable "yyyy-MM-dd" text; a pick closes the dialog
// it sits in through the back step (a showing snackbar closes first).
#include "infrastructure/component/atom/date/date_veltaro_base.h"

class DateVeltaroPickOne : public DateVeltaroBase {
    Q_OBJECT
public:
    struct Options {
        DatePickerController* pickerController = nullptr;
        qb::Rx<QString>* date = nullptr;
    };
    explicit DateVeltaroPickOne(Options o, QWidget* parent = nullptr);

protected:
    std::optional<DatePickerController::View> viewForBuild() const override { return DatePickerController::View::Month; }
    void afterPick() override;
};
