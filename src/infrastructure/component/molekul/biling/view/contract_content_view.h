#pragma once
// The contract list of the billing screen: the heading "Contracts", the search (on its button
// only), then the empty state while the list has no rows (also while it loads), else a card with
// a spinner while it loads or the table of contracts; the page links below. A row opens its
// contract's page.
#include "datalayers/models/finance/response/billing_contract_list_response_model.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class BilingController;
class CheckDataTable;
class InputVeltaroSufix;
class PagingView;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

class ContractContentView : public QWidget {
    Q_OBJECT
public:
    explicit ContractContentView(BilingController* controller, QWidget* parent = nullptr);

    // The cells of one contract, in column order: "project line\naddress line", the number, the
    // end month ("MMMM yyyy"; empty when unreadable), the status ("Inactive" when missing).
    static QStringList rowCells(const finance::billing_contract_list::Datum& contract);

    QLabel* title() const { return title_; }
    InputVeltaroSufix* search() const { return search_; }
    QStackedWidget* body() const { return body_; }
    QWidget* emptyState() const { return empty_; }
    QWidget* tableCard() const { return tableCard_; }
    QWidget* spinner() const { return spinner_; }
    CheckDataTable* table() const { return table_; }
    PagingView* paging() const { return paging_; }

private:
    void rebuildSearch();
    void rebuildBody();
    void rebuildPaging();

    QPointer<BilingController> controller_;
    QLabel* title_ = nullptr;
    QVBoxLayout* searchBox_ = nullptr;
    InputVeltaroSufix* search_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* tableCard_ = nullptr;
    QStackedWidget* cardBody_ = nullptr;
    QWidget* spinner_ = nullptr;
    CheckDataTable* table_ = nullptr;
    QVBoxLayout* pagingBox_ = nullptr;
    PagingView* paging_ = nullptr;
    bool rowsStale_ = true;
};
