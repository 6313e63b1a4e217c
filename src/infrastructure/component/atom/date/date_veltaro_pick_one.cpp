/*
 * Passes the bound text to the base picker, then builds the view; each pick ends by closing the
 * route.
 */
#include "infrastructure/component/atom/date/date_veltaro_pick_one.h"

#include "infrastructure/component/atom/dialog/close_current_route.h"

DateVeltaroPickOne::DateVeltaroPickOne(Options o, QWidget* parent) : DateVeltaroBase(o.date, false, parent) {
    setObjectName(QStringLiteral("dateVeltaroPickOne"));
    build(o.pickerController);
}

void DateVeltaroPickOne::afterPick() {
    closeCurrentRoute();
}
