#pragma once
// The pieces both sub-category cards (editable and read-only) are made of: the empty media box,
// the notes panel, the guidance row under it and the red "Save".
#include <QString>

#include <functional>

class ElevatedVeltaroButton;
class LinesLabel;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace subcategorycard {

inline constexpr int kMediaHeight = 220;

// The empty state into `box`: "assets/icons/ic_imagempty.svg" over the grey "There are no
// uploaded pictures at the moment " (the text ends in a blank); the picture `iconSize` wide.
void addEmptyState(QVBoxLayout* box, int iconSize = 80);
// The white panel with the heading "Notes", a divider and `notes` (at most 3 lines); the notes
// label is handed back through `notesLabel`.
QWidget* notesPanel(const QString& notes, LinesLabel** notesLabel);
// The info mark beside the grey, justified description (at most 3 lines).
QHBoxLayout* descriptionRow(const QString& description);
// A red "Save" 120 wide.
ElevatedVeltaroButton* saveButton(std::function<void()> onPressed);

}  // namespace subcategorycard
