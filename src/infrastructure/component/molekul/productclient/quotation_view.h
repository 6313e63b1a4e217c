#pragma once
// The shop's quotation page: "Quotation List" with the cart icon; the empty state, or "My
// Quotation List" with the rows (tick boxes for an administrator), "Delete Quotation" while
// quotations are ticked, and the page links.
#include "datalayers/models/product/quotation_list_response_model.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class ProductClientController;
class QStackedWidget;
class QVBoxLayout;

// One quotation: a flat button with the quotation icon and "code - subject".
class QuotationItem : public QAbstractButton {
    Q_OBJECT
public:
    QuotationItem(std::function<void()> onTap, product::DataQuotation data, QWidget* parent = nullptr);
    const product::DataQuotation& data() const { return data_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    product::DataQuotation data_;
};

class QuotationView : public QWidget {
    Q_OBJECT
public:
    explicit QuotationView(ProductClientController* controller, QWidget* parent = nullptr);

private:
    QWidget* emptyState();
    void scheduleRebuild();
    void rebuild();
    void confirmDelete();

    QPointer<ProductClientController> controller_;
    QStackedWidget* pages_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* list_ = nullptr;
    QWidget* deleteButton_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QWidget* rowsHost_ = nullptr;
    QWidget* links_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    bool rebuildPending_ = false;
};
