#pragma once
// The print report's "Cover" tab: the first cover of the open record (or the placeholder), its
// upload dialog and its removal. It follows the controller's covers; the record is reloaded by
// its kind and stage after each change.
#include <QWidget>

#include <QCoroTask>

class CrmController;
class QVBoxLayout;

class CoverPrintView : public QWidget {
    Q_OBJECT
public:
    explicit CoverPrintView(CrmController& controller, QWidget* parent = nullptr);

    // Deletes the first cover at once, then reloads the record by kind and stage (while it is
    // still the one open).
    static QCoro::Task<> remove(CrmController* controller);
    // Uploads the picked file as a cover; only once it was accepted is the old first cover
    // deleted. Then reloads the record by kind and stage (while it is still the one open).
    // Nothing happens without a picked file.
    static QCoro::Task<> save(CrmController* controller);
    // The "Upload Cover Report" dialog; its route id.
    static int openDialog(CrmController* controller);

private:
    void rebuild();

    CrmController& controller_;
    QVBoxLayout* column_ = nullptr;
};
