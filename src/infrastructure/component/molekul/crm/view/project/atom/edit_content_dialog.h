#pragma once
// "Edit Content" of a stage pictures panel: "Attach File", the scrolling four-column grid of every
// item with its delete mark where the user may delete and the "+" tile (the survey card's grid
// over the panel's items), then "Date" and "Notes" of the chosen item. A tile's tap chooses its
// item and previews it: a picture full screen, a video paused at its start, a document with
// "Open Document". The grid follows the panel's list while the dialog is open.
class EditContentSource;
class QObject;
class ProjectImage;

class EditContentDialog {
public:
    // Shows the dialog of `panel`; its route id.
    static int open(ProjectImage* panel);
    // The grid's source over `panel`'s current items (owned by `parent`).
    static EditContentSource* sourceOf(ProjectImage* panel, QObject* parent);
};
