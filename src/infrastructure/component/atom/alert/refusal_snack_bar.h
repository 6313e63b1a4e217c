#pragma once
// The red bar of a refused or failed write that has no text of its own: the reply's message, or
// "An unknown network error has occurred" when no reply or no message came.
#include <QString>

#include <optional>

int refusalSnackBar(const std::optional<QString>& message);
