#pragma once
// The one dialog builder (every confirmation question and small pop-up form) and the fixed
// under-construction notice. Dialogs are in-window modal routes of the navigator: the back step
// and closeCurrentRoute close them; an outside click only where allowed.
#include <QWidget>

#include <functional>
#include <optional>

#include "infrastructure/component/ion/main_axis_alignment.h"
#include "infrastructure/component/ion/text.h"

class DialogVeltaro {
public:
    struct Options {
        std::optional<QString> titleHeading;
        std::optional<bool> centerTitleHeading;
        std::optional<TextStyle> styleheading;
        std::function<void()> onCloseTitleHeading;  // absent: closeCurrentRoute
        std::optional<bool> hideDivider;
        std::optional<QString> title;
        std::optional<QString> desc;
        QString icon;
        std::optional<qreal> sizeicon;
        QWidget* column = nullptr;
        // Under the scrolling `column`, never scrolled away: a form's own buttons stay in sight
        // in a window too low for the whole form.
        QWidget* footer = nullptr;
        QWidget* columnBeforeButton = nullptr;
        QString stringConfirm;
        std::function<void()> onConfirm;
        std::optional<TextStyle> styleTextOutline;
        QString stringCancel;
        std::function<void()> onCancel;
        std::optional<TextStyle> styleText;
        std::optional<qreal> radius;
        std::optional<bool> hide;  // false: no button row; true or absent: the row is built
        std::optional<bool> barrierDismissible;
    };

    // Shows the dialog as a modal route; returns the route's id. `onClosed` runs once it is gone.
    static int confirmationDialog(MainAxisAlignment alignment, Options options,
                                  std::function<void()> onClosed = {});
    static int underConstructionDialog();

    // Names of the buttons of the dialog on top, in place of the kit's generic ones: the
    // outlined one carries `stringConfirm`, the filled one `stringCancel`, `close` the heading's
    // close button. An empty name keeps the kit's.
    struct ButtonNames {
        QString outlined;
        QString filled;
        QString close;
    };
    static void nameButtons(const ButtonNames& names);

    // The dialog itself, unshown (what confirmationDialog pushes).
    static QWidget* buildConfirmationDialog(MainAxisAlignment alignment, Options options);
    static QWidget* buildUnderConstructionDialog();
};
