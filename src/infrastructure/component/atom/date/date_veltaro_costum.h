#pragma once
// A date picker on the caller's controller, bound to one observable "yyyy-MM-dd" text; the view
// is `view` (0 month, 1 year) or, without it, the CRM controller's `isCalender`.
#include "infrastructure/component/atom/date/date_veltaro_base.h"

class DateVeltaroCostum : public DateVeltaroBase {
    Q_OBJECT
public:
    struct Options {
        DatePickerController* pickerController = nullptr;
        // The CRM page controller's `isCalender`.
        const qb::Rx<int>* isCalender = nullptr;
        std::optional<int> view;
        qb::Rx<QString>* date = nullptr;
        bool viewNavigation = false;
    };
    explicit DateVeltaroCostum(Options o, QWidget* parent = nullptr);

protected:
    std::optional<DatePickerController::View> viewForBuild() const override;

private:
    Options o_;
};
