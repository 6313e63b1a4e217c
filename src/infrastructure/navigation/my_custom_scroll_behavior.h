#pragma once
// The application's scroll behaviour: every scrollable area can be dragged with touch, mouse,
// trackpad or stylus, not only moved with the wheel and scroll bars.
class QApplication;

class MyCustomScrollBehavior {
public:
    // Watches the application for scroll areas as they appear; safe to call more than once.
    static void install(QApplication& app);
    // Whether a scroll area of this kind takes drags (text editors keep drag-to-select).
    static bool isDraggable(const class QObject* scrollArea);
};
