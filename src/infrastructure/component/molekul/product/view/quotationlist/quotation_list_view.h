#pragma once
// All users' quotations in the administration frame. It starts no load of its own: the list's
// controller loads page 1 once when it starts, and the search button reloads the current page.
#include <QPointer>
#include <QWidget>

#include <optional>

class ProductListFrame;
class QuotationListController;

namespace product {
struct DataQuotation;
struct DataUser;
}  // namespace product

class QuotationListView : public QWidget {
    Q_OBJECT
public:
    explicit QuotationListView(QWidget* parent = nullptr);
    ProductListFrame* list() const { return list_; }

    // The cells: "dd/MM/yyyy" of the date the text gives (no time-zone shift; empty when
    // unreadable); the names each followed by a blank, else the e-mail; the amount grouped by ".".
    static QString dateText(const std::optional<QString>& createdAt);
    static QString userText(const std::optional<product::DataUser>& user);
    static QString totalText(const std::optional<QString>& totalAfterDiscount);
    static QString title(const product::DataQuotation& q);
    // "Print": the quotation's document in the browser (http and https only).
    static void print(const product::DataQuotation& q);
    static int confirmDelete(QuotationListController* c, int row);

private:
    void showRows();
    QPointer<QuotationListController> controller_;
    ProductListFrame* list_;
};
