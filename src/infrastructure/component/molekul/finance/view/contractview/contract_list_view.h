#pragma once
// The contract list of the finance screen: the heading with "Add Billing Contract", the search
// (on its button only), then a spinner card while the list loads, the empty state, or the table
// of contracts, and the page links below.
#include "datalayers/models/finance/response/billing_contract_list_response_model.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class CheckDataTable;
class ElevatedVeltaroButton;
class FinanceController;
class InputVeltaroSufix;
class PagingView;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

class ContractListView : public QWidget {
    Q_OBJECT
public:
    explicit ContractListView(FinanceController* controller, QWidget* parent = nullptr);

    // The cells of one contract, in column order: "project no + name\naddress", the number, the
    // start and end months ("MMMM yyyy"; empty when unreadable), the status ("Inactive" when
    // missing).
    static QStringList rowCells(const finance::billing_contract_list::Datum& contract);

    QLabel* title() const { return title_; }
    ElevatedVeltaroButton* addButton() const { return add_; }
    InputVeltaroSufix* search() const { return search_; }
    QStackedWidget* body() const { return body_; }
    QWidget* loadingCard() const { return loading_; }
    QWidget* emptyState() const { return empty_; }
    QWidget* tableCard() const { return tableCard_; }
    CheckDataTable* table() const { return table_; }
    PagingView* paging() const { return paging_; }

private:
    void rebuildSearch();
    void rebuildBody();
    void rebuildPaging();

    QPointer<FinanceController> controller_;
    QLabel* title_ = nullptr;
    ElevatedVeltaroButton* add_ = nullptr;
    QVBoxLayout* searchBox_ = nullptr;
    InputVeltaroSufix* search_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* tableCard_ = nullptr;
    CheckDataTable* table_ = nullptr;
    QVBoxLayout* pagingBox_ = nullptr;
    PagingView* paging_ = nullptr;
    // The table's rows are built when the list shows after a change, once per load.
    bool rowsStale_ = true;
};
