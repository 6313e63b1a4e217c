#pragma once
// What the finance and billing lists share around their rows: the search box on a text field,
// the status chips, the loading bars, the page links, and the swap of a rebuilt part into its
// place.
#include "datalayers/models/global/paged_list.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class InputVeltaroSufix;
class PagingView;
class QBoxLayout;
class QStackedWidget;
class QWidget;

namespace financelist {

// The "Search" box (48 high, its row's width) on the field's current controller; only its
// button runs `onSearch`. Named `name`, its button `name` + "Button".
InputVeltaroSufix* search(TextFieldHolder& field, std::function<void()> onSearch, const QString& name);
// The page links, shown while the list has rows.
PagingView* paging(bool hasRows, const PageMeta& meta, int currentPage, std::function<void(int)> onPage);
// A status chip of an invoice list: outlined, 35 high, corner radius 16, red while chosen, grey
// otherwise.
OutlinedVeltaroButton::Options statusChip(const QString& text, bool on);
// The placeholders of a loading invoice list: `count` shimmer bars `height` high that keep their
// height and are cut at the bottom (the list does not scroll). Named `name`.
QWidget* loadingBars(int count, int height, const QString& name);
// The body of an invoice list on either screen: six shimmer bars 200 high, then the empty state
// "No invoice to show here" with its picture `emptyIconWidth` wide; the view adds its cards.
// Named `prefix` + "Body", "Loading" and "Empty".
QStackedWidget* invoiceBody(const QString& prefix, int emptyIconWidth, QWidget*& placeholders, QWidget*& empty);
// `next` goes into `box` in place of `old`, which is hidden and deleted later.
void replace(QBoxLayout* box, QWidget* old, QWidget* next);
// The same, `slot` then naming `next`.
template <class T>
void swapIn(QBoxLayout* box, T*& slot, T* next) {
    replace(box, slot, next);
    slot = next;
}

// What a list view rebuilds when its list's fields change: the search box (a new field), the
// rows (a new page), the body (rows or loading state) and the page links (rows, meta, page).
struct ListHooks {
    std::function<void()> search;
    std::function<void()> rows;
    std::function<void()> body;
    std::function<void()> paging;
};
// Runs each hook once now and again whenever its fields change, while `view` lives.
template <class Row>
void follow(QObject* view, TextFieldHolder& search, qb::RxList<Row>& rows, qb::Rx<bool>& loading,
            qb::Rx<PageMeta>& meta, qb::Rx<int>& page, ListHooks h) {
    QObject::connect(&search, &TextFieldHolder::replaced, view, [h] { h.search(); });
    rows.listen(view, [h] {
        h.rows();
        h.body();
        h.paging();
    });
    loading.listen(view, h.body);
    meta.listen(view, h.paging);
    page.listen(view, h.paging);
    h.search();
    h.body();
    h.paging();
}

// The parts of an invoice list that both screens rebuild alike, as the view's own members.
struct InvoiceListSlots {
    QBoxLayout* searchBox;
    InputVeltaroSufix*& search;
    QStackedWidget* body;
    QWidget* placeholders;
    QWidget* empty;
    QWidget* cards;
    QBoxLayout* pagingBox;
    PagingView*& paging;
};
void showInvoiceBody(const InvoiceListSlots& parts, bool loading, bool hasRows);
// An invoice list on either screen, following its controller's list fields: the search box runs
// the list load, the page links the paged load, the body shows the bars while loading, the empty
// state without rows, else the cards, which `fillCards` refills once a new page has come.
template <class Controller, class State>
void followInvoiceList(QWidget* view, QPointer<Controller> c, State& s, InvoiceListSlots parts, const QString& searchName,
                       std::function<void()> fillCards) {
    auto stale = std::make_shared<bool>(true);
    follow(view, s.invoiceSearch, s.invoiceList, s.isLoadingInvoice, s.invoiceMeta, s.invoicePage,
           {.search =
                [c, &s, parts, searchName] {
                    swapIn(parts.searchBox, parts.search, search(s.invoiceSearch, [c] {
                        if (c) c->fetchBillingInvoiceList();
                    }, searchName));
                },
            .rows = [stale] { *stale = true; },
            .body =
                [&s, parts, stale, fillCards] {
                    if (!s.isLoadingInvoice() && *stale) {
                        *stale = false;
                        fillCards();
                    }
                    showInvoiceBody(parts, s.isLoadingInvoice(), !s.invoiceList.isEmpty());
                },
            .paging =
                [c, &s, parts] {
                    swapIn(parts.pagingBox, parts.paging, paging(!s.invoiceList.isEmpty(), s.invoiceMeta(), s.invoicePage(), [c](int page) {
                        if (c) c->fetchBilingWithPagination(page);
                    }));
                }});
}

}  // namespace financelist
