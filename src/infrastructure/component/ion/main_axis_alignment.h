#pragma once
// How a row spreads its children along its length (the button rows of dialogs).
#include <QList>

class QBoxLayout;
class QWidget;

enum class MainAxisAlignment { Start, Center, End, SpaceBetween, SpaceAround, SpaceEvenly };

// Adds `items` (null entries are skipped) to `row` spread as `alignment` says.
void addAligned(QBoxLayout* row, const QList<QWidget*>& items, MainAxisAlignment alignment);
