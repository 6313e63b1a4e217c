#pragma once
// The survey media viewer's dialogs, which the report tabs with media reuse: the video dialog
// (the viewer's player 450 by 450, fitted on black, closed by a click outside it) and the document
// dialog (one white "Open Document" button), and the preview's document view ("Open Document"
// and "Save Document"). The viewer owns its player; a dialog only shows it, and closing the
// video dialog pauses it, so no sound goes on from a closed view.
#include <QString>

#include <functional>

class QLabel;
class QWidget;
namespace qb { class Player; }

class SurveyMediaDialogs {
public:
    static constexpr int kVideoSide = 450;

    // The video dialog on `player` (opened and started by the caller); its route id.
    static int videoDialog(qb::Player* player);
    // The document dialog; `onOpen` runs on "Open Document" and the dialog stays open. Without
    // `onOpen` the button does nothing.
    static int documentDialog(std::function<void()> onOpen);
    // The preview's document view: the document mark (100) on light grey over a centred row of
    // the white "Open Document" and the red "Save Document".
    static QWidget* documentView(std::function<void()> onOpen, std::function<void()> onSave);

    // "Open Document" of a medium: a stored one through the browser opener (http and https only),
    // a picked local file through the file opener. Neither waits or reports.
    static void openDocument(const QString& urlOrPath, bool picked);

    // The marks of the thumbnails: the play-circle outline of a video, the document icon.
    static QLabel* videoMark(int size);
    static QLabel* documentMark(int size);
};
