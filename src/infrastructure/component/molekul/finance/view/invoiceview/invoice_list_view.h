#pragma once
// The invoice list of the finance screen, its first pane: the heading with "Add Invoice", the
// search (on its button only) and the sort button, the status chips with the bin and the
// selection actions; then six placeholders while the list loads or a cancel or delete runs, the
// empty state, or the invoice cards; the page links below. In the live list a card's delete
// mark and the selection cancel; in the bin they delete for good.
#include <QPointer>
#include <QWidget>

class FinanceController;
class InputVeltaroSufix;
class InvoiceCardList;
class KitButton;
class PagingView;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class VeltaroButtonIcon;

class InvoiceListView : public QWidget {
    Q_OBJECT
public:
    explicit InvoiceListView(FinanceController* controller, QWidget* parent = nullptr);

    // The sentence under every delete question of the list.
    static const QString& cannotUndoText();
    // The delete dialog of card `row` and the one of the selection; each returns its route id.
    int openCardDeleteDialog(int row);
    int openSelectionDeleteDialog();
    int openSortDialog();

    QLabel* title() const { return title_; }
    InputVeltaroSufix* search() const { return search_; }
    QStackedWidget* body() const { return body_; }
    QWidget* placeholders() const { return placeholders_; }
    QWidget* emptyState() const { return empty_; }
    InvoiceCardList* cards() const { return cards_; }
    PagingView* paging() const { return paging_; }
    // "All", "Unpaid", "Paid", "Delete" (null for a role without the bin).
    QList<KitButton*> chips() const { return chips_; }

private:
    void restyleFilters();

    QPointer<FinanceController> controller_;
    QLabel* title_ = nullptr;
    QVBoxLayout* searchBox_ = nullptr;
    InputVeltaroSufix* search_ = nullptr;
    QList<KitButton*> chips_;
    KitButton* selected_ = nullptr;
    KitButton* deleteSelected_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* placeholders_ = nullptr;
    QWidget* empty_ = nullptr;
    InvoiceCardList* cards_ = nullptr;
    QVBoxLayout* pagingBox_ = nullptr;
    PagingView* paging_ = nullptr;
};
