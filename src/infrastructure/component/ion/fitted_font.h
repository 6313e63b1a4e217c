#pragma once
// A one-line text in a box of fixed width (a card, an equal-width button): the style's font, or
// one smaller by whole pixels down to `smallest`, in which the text fits. A text that fits in none
// keeps the style's own font, and the caller cuts it: a name cut anyway reads like its neighbours.
#include "infrastructure/component/ion/text.h"

#include <QFont>
#include <QString>

QFont fittedFont(const TextStyle& style, const QString& text, int width, int smallest);
