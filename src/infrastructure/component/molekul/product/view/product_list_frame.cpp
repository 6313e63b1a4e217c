/*
 * Lays out a list page around a table that the caller has built and switches between that table
 * and a spinner. The caller passes the parts and actions in Options, then either calls follow() to
 * tie the frame to observables or drives setLoading() and setPages() itself. Both ways end in the
 * same two setters: one picks the page of the stack, the other replaces the page buttons. Row
 * ticks travel the other way, from the table's model to the caller's object through tickInto().
 */
#include "infrastructure/component/molekul/product/view/product_list_frame.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// `o.table` has to be given: it becomes a page of the stack, and tableModel() reads through it
// without a check.
ProductListFrame::ProductListFrame(Options o, QWidget* parent) : QWidget(parent), table_(o.table) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("productListHeader"));
    header->setFixedHeight(100);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    // A given heading takes the place of the title row, and `o.title` is then not used.
    if (o.heading) headerColumn->addWidget(o.heading);
    else headerColumn->addLayout(titleRow(o.title, devicePixelRatioF()));
    auto* tools = new QHBoxLayout;
    search_ = new InputVeltaroSufix({.controller = o.search, .hint = QStringLiteral("Search"), .height = 48,
                                     .width = 300, .onSearch = o.onSearch});
    search_->setObjectName(QStringLiteral("productListSearch"));
    search_->searchButton()->setObjectName(QStringLiteral("productListSearchButton"));
    tools->addWidget(search_);
    tools->addStretch();
    if (!o.addText.isEmpty()) {
        auto* add = new ElevatedVeltaroButton({.text = o.addText,
                                               .textStyle = headingSemi5,
                                               .textColor = KitColor::white,
                                               .backgroundColor = KitColor::darkText,
                                               .onPressed = o.onAdd,
                                               .shape = 10,
                                               .width = o.addWidth,
                                               .height = 48,
                                               .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                               .iconWidth = 20,
                                               .iconColor = KitColor::white});
        add->setObjectName(QStringLiteral("productListAdd"));
        tools->addWidget(add);
    }
    headerColumn->addLayout(tools);
    column->addWidget(header);

    body_ = new QStackedWidget;
    body_->setObjectName(QStringLiteral("productListBody"));
    // The order matters: the table is index 0 and the spinner index 1, which setLoading() and
    // isShowingSpinner() count on.
    body_->addWidget(table_);
    auto* spinner = new QWidget;
    spinner->setObjectName(QStringLiteral("productListSpinner"));
    auto* spinnerBox = new QVBoxLayout(spinner);
    spinnerBox->addWidget(new LoadingVeltaro, 0, Qt::AlignCenter);
    body_->addWidget(spinner);
    auto* card = new CardVeltaro({.child = body_, .radius = 10});
    card->setObjectName(QStringLiteral("productListCard"));
    column->addWidget(card, 1);

    pagerRow_ = new QHBoxLayout;
    // The stretch comes first, so the page bar that setPages() adds later sits at the right end.
    pagerRow_->addStretch();
    column->addLayout(pagerRow_);
}

// Static, so a page without this frame can use the same row. There is no widget to ask for the
// screen's pixel ratio, so the caller passes it for a sharp picture.
QHBoxLayout* ProductListFrame::titleRow(const QString& text, qreal ratio) {
    auto* row = new QHBoxLayout;
    auto* title = new KitLabel(text);
    title->setObjectName(QStringLiteral("productListTitle"));
    headingB1.copyWith(KitColor::darkText).applyTo(title);
    row->addWidget(title);
    row->addStretch();
    auto* sort = new KitLabel;
    sort->setObjectName(QStringLiteral("productListSort"));
    sort->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_sort.svg"), 28, std::nullopt, ratio));
    row->addWidget(sort);
    return row;
}

// The listeners keep references to `loading`, `meta` and `page`, so all three must outlive this
// frame. Call it once for each frame, as a second call adds further listeners beside the first
// ones.
void ProductListFrame::follow(const qb::Rx<bool>& loading, const qb::Rx<product::DataMeta>& meta,
                              const qb::Rx<int>& page, std::function<void(int)> onPage) {
    loading.listen(this, [this, &loading] { setLoading(loading()); });
    // The buttons depend on both the links and the current page, so a change of either rebuilds
    // them from the present values of both.
    auto pages = [this, &meta, &page, onPage] { setPages(meta().links, page(), onPage); };
    meta.listen(this, pages);
    page.listen(this, pages);
    // Draws the state as it is now, without waiting for a first change.
    setLoading(loading());
    pages();
}

CheckTableModel* ProductListFrame::tableModel() const {
    return table_->model();
}

void ProductListFrame::setLoading(bool loading) {
    body_->setCurrentIndex(loading ? 1 : 0);
}

bool ProductListFrame::isShowingSpinner() const {
    return body_->currentIndex() == 1;
}

// Replaces the whole bar, as links, page and action are all given at its creation. The old one is
// freed later and not at once, because a press on it can lead back here through `onPage` while its
// own handler is still running. On the first call there is no old bar.
void ProductListFrame::setPages(const QList<PageLink>& links, int currentPage, std::function<void(int)> onPage) {
    if (pageBar_) pageBar_->deleteLater();
    pageBar_ = new PageBar({.links = links, .currentPage = currentPage, .onPage = std::move(onPage)});
    pageBar_->setObjectName(QStringLiteral("productPageBar"));
    pagerRow_->addWidget(pageBar_);
}
