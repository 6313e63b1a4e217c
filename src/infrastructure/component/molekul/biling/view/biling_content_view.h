#pragma once
// The invoice list of the billing screen: the heading "Invoices" with the filter icon, the
// search (on its button only), the chips "All", "Unpaid" and "Paid"; then six placeholders while
// the list loads, the empty state, or the invoice cards (no ticks, no delete marks), each of
// which loads its invoice before its page opens; the page links below.
#include <QPointer>
#include <QWidget>

class BilingController;
class InputVeltaroSufix;
class InvoiceCardList;
class KitButton;
class PagingView;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class VeltaroButtonIcon;

class BilingContentView : public QWidget {
    Q_OBJECT
public:
    explicit BilingContentView(BilingController* controller, QWidget* parent = nullptr);

    // The sort dialog: both sort fields emptied first; returns its route id.
    int openSortDialog();

    QLabel* title() const { return title_; }
    VeltaroButtonIcon* filter() const { return filter_; }
    InputVeltaroSufix* search() const { return search_; }
    QList<KitButton*> chips() const { return chips_; }
    QStackedWidget* body() const { return body_; }
    QWidget* placeholders() const { return placeholders_; }
    QWidget* emptyState() const { return empty_; }
    InvoiceCardList* cards() const { return cards_; }
    PagingView* paging() const { return paging_; }

private:
    void restyleChips();

    QPointer<BilingController> controller_;
    QLabel* title_ = nullptr;
    VeltaroButtonIcon* filter_ = nullptr;
    QVBoxLayout* searchBox_ = nullptr;
    InputVeltaroSufix* search_ = nullptr;
    QList<KitButton*> chips_;
    QStackedWidget* body_ = nullptr;
    QWidget* placeholders_ = nullptr;
    QWidget* empty_ = nullptr;
    InvoiceCardList* cards_ = nullptr;
    QVBoxLayout* pagingBox_ = nullptr;
    PagingView* paging_ = nullptr;
};
