#pragma once
// The quotation documents of a direct record: the dialog with the document "In Client" and its
// history (open, delete), and the upload dialog that picks one file and stores it as the newest
// quotation. Both follow the controller's `quatationList` and `imageFile` while open.
#include <QString>

class CrmController;
class QWidget;

class QuotationDialogs {
public:
    // Each returns the dialog's route id (0 without a controller).
    static int showQuotations(CrmController* controller);
    static int showUpload(CrmController* controller);
    // The "Delete " / "Cancel" question for one history document.
    static int showDeleteConfirmation(CrmController* controller, const QString& documentId, const QString& date);

    // The dialogs' contents, unshown.
    static QWidget* quotationBody(CrmController* controller);
    static QWidget* uploadBody(CrmController* controller);

    // The history list's height: 66 for each of up to three entries, else 200 (it then scrolls).
    static int historyHeight(int entries);
    // `created_at` as "dd MMMM yyyy - HH:mm:ss"; empty when it holds no readable date and time.
    static QString dateText(const QString& createdAt);
};
