#pragma once
// The dialog of a report request: the spinner while it runs, its status, and "View PDF" and
// "Download PDF" for the file it produced. It follows its source while open.
#include <QString>

class PrintSource;
class QWidget;

class PrintDialog {
public:
    // Shows the dialog titled `title` over the current route; returns the route's id. Only its
    // close icon closes it, and only once no request runs.
    static int open(PrintSource& source, const QString& title);
    // The dialog's content (spinner, status text, the two buttons), for the dialog and tests.
    static QWidget* buildContent(PrintSource& source);
};
