#pragma once
// A one-line text in a box of fixed width (a card, an equal-width button): the style's font, or
// one smaller by whole pixels down to `smallest`, in which the text fits. A text that fits in none
// takes `smallest`, and the caller cuts it: a long name reads in the size of its narrow
// neighbours, never larger than they, and shows as much of itself as the box allows.
#include "infrastructure/component/ion/text.h"

#include <QFont>
#include <QString>

#include <optional>

QFont fittedFont(const TextStyle& style, const QString& text, int width, int smallest);
// The same search without the fallback: nothing when the text fits in no size.
std::optional<QFont> fittingFont(const TextStyle& style, const QString& text, int width, int smallest);
