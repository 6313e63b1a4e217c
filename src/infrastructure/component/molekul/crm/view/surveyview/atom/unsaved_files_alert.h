#pragma once
// The question a dialog holding picked files asks before it is cancelled: the centred "Alert"
// with the warning picture, "Cancel Anyway" in the outlined place and "Save" in the filled one.
// Each button closes the alert and then runs its action; a press outside does not close it.
#include <functional>

namespace unsavedfiles {
// The alert's route id.
int ask(std::function<void()> onCancelAnyway, std::function<void()> onSave);
}
