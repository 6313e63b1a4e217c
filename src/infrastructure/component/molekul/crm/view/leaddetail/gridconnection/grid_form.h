#pragma once
// How a host's grid pages draw their forms. The default is the CRM's: digits only in the capacity
// and bill fields (the capacity grouped with "."), the bill fields side by side, a red "Add
// Energy Bill Data". A field job's pages take any text there, stack the bill fields 300 wide with
// a "kWh" box, and fill the add button dark and 38 high.
#include "infrastructure/component/ion/color.h"

struct GridForm {
    bool freeText = false;
    bool billUnits = false;
    QRgb addBillColour = KitColor::brandRed;
    int addBillHeight = 48;

    static GridForm job() {
        return {.freeText = true, .billUnits = true, .addBillColour = KitColor::darkText, .addBillHeight = 38};
    }
};
