#pragma once
// The frame of an administration list: a 100-high header (title and sort picture; search box
// and the dark add button), the table in a white card with a spinner in its place while a page
// loads, and the page buttons under it at the end.
#include "datalayers/models/product/paged_data.h"
#include "infrastructure/component/atom/datatable/check_table_model.h"
#include "platform/rx.h"

#include <QPointer>

#include <QWidget>

#include <functional>

class CheckDataTable;
class InputVeltaroSufix;
class PageBar;
class QHBoxLayout;
class QStackedWidget;
class TextEditingController;

class ProductListFrame : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QWidget* heading = nullptr;  // shown in place of the title row when given
        TextEditingController* search = nullptr;
        std::function<void()> onSearch;  // absent: the search button does nothing
        QString addText;  // empty: no add button
        qreal addWidth = 200;
        std::function<void()> onAdd;
        CheckDataTable* table = nullptr;
    };
    explicit ProductListFrame(Options o, QWidget* parent = nullptr);

    // Shows the spinner while `loading` and the page buttons of `meta` on `page`.
    void follow(const qb::Rx<bool>& loading, const qb::Rx<product::DataMeta>& meta, const qb::Rx<int>& page,
                std::function<void(int)> onPage);
    // Each tick of a row calls `select` of `c` with that row's record of `rows`.
    template <class C, class Row>
    void tickInto(C* c, qb::RxList<Row> C::*rows, void (C::*select)(bool, const Row&)) {
        QPointer<C> cc = c;
        connect(tableModel(), &CheckTableModel::tickChanged, this, [cc, rows, select](int row, bool ticked) {
            if (cc && row < ((*cc).*rows).size()) ((*cc).*select)(ticked, ((*cc).*rows).at(row));
        });
    }
    // The heading in large bold type with the sort picture (no action) at the row's end.
    static QHBoxLayout* titleRow(const QString& title, qreal devicePixelRatio);
    CheckTableModel* tableModel() const;
    void setLoading(bool loading);
    bool isShowingSpinner() const;
    void setPages(const QList<PageLink>& links, int currentPage, std::function<void(int)> onPage);
    PageBar* pageBar() const { return pageBar_; }
    InputVeltaroSufix* search() const { return search_; }
    CheckDataTable* table() const { return table_; }

private:
    CheckDataTable* table_;
    InputVeltaroSufix* search_;
    QStackedWidget* body_;
    QHBoxLayout* pagerRow_;
    PageBar* pageBar_ = nullptr;
};
