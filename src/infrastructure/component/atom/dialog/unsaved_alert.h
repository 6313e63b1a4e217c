#pragma once
// The unsaved-changes "Alert": "Cancel Anyway" (outlined) and "Save" (filled) each close it
// first, then run what their caller passes. Returns the alert's route id.
#include <functional>

namespace kitdialog {
int unsavedAlert(std::function<void()> onCancelAnyway, std::function<void()> onSave);
}
