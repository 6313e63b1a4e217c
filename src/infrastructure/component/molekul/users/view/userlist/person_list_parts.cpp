/*
 * Builds the search box, the row list and the loading bars, and joins the last two with a page bar
 * in `PagedPersonList`. The list keeps its options for life and calls their `loading` and `pager`
 * functions again whenever the matching signals fire. Loading only switches the page of a stack,
 * whereas a pager change replaces the whole page bar.
 */
#include "infrastructure/component/molekul/users/view/userlist/person_list_parts.h"

#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/molekul/users/view/userlist/person_row_model.h"
#include "infrastructure/component/molekul/users/view/userlist/user_list_view.h"
#include "platform/image_cache.h"
#include "platform/rx.h"

#include <QLineEdit>
#include <QHBoxLayout>
#include <QListView>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace PersonListParts {

InputVeltaroSufix* search(TextFieldHolder* field, std::function<void()> onSearch, const QString& name) {
    // A null `field` gives a box bound to no text controller, and the renewal hook below is
    // skipped.
    auto* box = new InputVeltaroSufix({.controller = field ? field->current() : nullptr,
                                       .hint = QStringLiteral("Search"),
                                       .height = 48,
                                       .width = 300,
                                       .onSearch = std::move(onSearch)});
    box->setObjectName(name);
    box->editor()->setObjectName(name + QStringLiteral("Editor"));
    box->searchButton()->setObjectName(name + QStringLiteral("Button"));
    if (field)
        QObject::connect(field, &TextFieldHolder::replaced, box, [box](TextEditingController* now) {
            // `setText()` does not emit `textEdited`, so copying the new text in writes nothing
            // back. The connection below belongs to `now` and ends with it, so each renewal needs
            // a new one.
            box->editor()->setText(now->text());
            QObject::connect(box->editor(), &QLineEdit::textEdited, now, &TextEditingController::setText);
        });
    return box;
}

QListView* rows(PersonRowModel* model, int badgeWidth, const QString& name) {
    // A picture that fails stays the person.
    model->setPictureLoader([](const QUrl& url, QObject* context, std::function<void(PersonRowModel::Picture)> done) {
        qb::ImageCache::instance().load(url, QStringLiteral("Users"), context, std::move(done));
    });
    auto* list = new QListView;
    list->setObjectName(name);
    list->setModel(model);
    // The view does not take ownership of a delegate; passing the list as parent ties its lifetime
    // to the list.
    list->setItemDelegate(new UserRowDelegate(list, badgeWidth));
    // Lets the view measure one row and use that size for all, so the delegate must give every row
    // the same height.
    list->setUniformItemSizes(true);
    list->setFrameShape(QFrame::NoFrame);
    // Mouse moves are then delivered without a button held down, as hovering needs.
    list->setMouseTracking(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setCursor(Qt::PointingHandCursor);
    return list;
}

QWidget* shimmer(const QString& name) {
    auto* bars = new QWidget;
    bars->setObjectName(name);
    auto* column = new QVBoxLayout(bars);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ShimmerRowPlaceholder::column(15));
    // Keeps the bars at the top instead of spreading them over the height.
    column->addStretch();
    return bars;
}

}  // namespace PersonListParts

// `o` has been moved from by the time the body runs, so everything here reads `o_`.
PagedPersonList::PagedPersonList(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    body_ = new QStackedWidget;
    body_->setObjectName(o_.bodyName);
    rows_ = PersonListParts::rows(o_.model, o_.badgeWidth, o_.rowsName);
    // The order fixes the stack indexes used by `loading` below: rows are 0, shimmer bars are 1.
    body_->addWidget(rows_);
    body_->addWidget(PersonListParts::shimmer(o_.shimmerName));
    column->addWidget(body_, 1);
    pagerRow_ = new QHBoxLayout;
    // Added once and ahead of every page bar, which keeps each new bar at the right edge.
    pagerRow_->addStretch();
    column->addLayout(pagerRow_);
    // Without a `loading` function the rows are shown.
    auto loading = [this] { body_->setCurrentIndex(o_.loading && o_.loading() ? 1 : 0); };
    if (o_.loadingChanged) connect(o_.loadingChanged, &qb::RxSignal::changed, this, loading);
    loading();
    for (const qb::RxSignal* s : o_.pagerChanged) connect(s, &qb::RxSignal::changed, this, [this] { rebuildPager(); });
    rebuildPager();
}

// Replaces the bar instead of updating it, and leaves none when there is no `pager`.
// `deleteLater()` keeps the old bar alive until control is back in the event loop, so this may be
// reached from one of its own presses.
void PagedPersonList::rebuildPager() {
    if (pageBar_) pageBar_->deleteLater();
    pageBar_ = nullptr;
    if (!o_.pager) return;
    pageBar_ = new PageBar(o_.pager());
    pageBar_->setObjectName(o_.pagerName);
    pagerRow_->addWidget(pageBar_);
}
