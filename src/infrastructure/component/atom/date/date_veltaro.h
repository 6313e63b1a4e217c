#pragma once
// A date picker bound to a page controller's `isCalender` (0 month view, 1 year view) and
// `dateFormat` ("yyyy-MM-dd") fields; the picked day is written back into `dateFormat`.
#include "infrastructure/component/atom/date/date_veltaro_base.h"

class DateVeltaro : public DateVeltaroBase {
    Q_OBJECT
public:
    struct Options {
        const qb::Rx<int>* isCalender = nullptr;
        qb::Rx<QString>* dateFormat = nullptr;
        bool viewNavigation = false;
    };
    explicit DateVeltaro(Options o, QWidget* parent = nullptr);

    // Binds to any host controller that offers both fields under those names.
    template <class Host>
    static DateVeltaro* of(Host& controller, bool viewNavigation = false) {
        return new DateVeltaro({.isCalender = &controller.isCalender, .dateFormat = &controller.dateFormat,
                                .viewNavigation = viewNavigation});
    }

protected:
    std::optional<DatePickerController::View> viewForBuild() const override;
    bool freshControllerPerBuild() const override { return true; }

private:
    Options o_;
};
