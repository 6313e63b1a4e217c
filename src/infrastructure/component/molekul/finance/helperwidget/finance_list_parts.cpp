/*
 * Offers the building blocks of the finance lists: search box, paging, status chip, loading bars
 * and a body that switches between states. `invoiceBody` makes the stack with its loading and
 * empty pages, the caller adds the page of cards, and `showInvoiceBody` then picks which of the
 * three is seen. `replace` exchanges one widget of a box for another.
 */
#include "infrastructure/component/molekul/finance/helperwidget/finance_list_parts.h"

#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/molekul/finance/helperwidget/paging_view.h"
#include "infrastructure/component/organism/global/screen_blank.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

namespace financelist {

// The inner button is named after the box: "x" gives "xButton".
InputVeltaroSufix* search(TextFieldHolder& field, std::function<void()> onSearch, const QString& name) {
    auto* box = new InputVeltaroSufix({.controller = field.current(),
                                       .hint = QStringLiteral("Search"),
                                       .height = 48,
                                       .fillWidth = true,
                                       .onSearch = std::move(onSearch)});
    box->setObjectName(name);
    box->searchButton()->setObjectName(name + QStringLiteral("Button"));
    return box;
}

// A view is returned even without rows, with `visible` false, so the caller has no null case to
// handle.
PagingView* paging(bool hasRows, const PageMeta& meta, int currentPage, std::function<void(int)> onPage) {
    return new PagingView({.visible = hasRows, .links = meta.links, .onPage = std::move(onPage), .currentPage = currentPage});
}

OutlinedVeltaroButton::Options statusChip(const QString& text, bool on) {
    // Text and border share this one colour, so a chip that is switched on or off keeps its size.
    const QRgb colour = on ? KitColor::brandRed : KitColor::grey;
    return {.text = text, .textStyle = headingSemi5.copyWith(colour), .borderColor = colour, .shape = 16, .height = 35};
}

// The bars sit in a scroll area so that their total height does not force the page to grow: six
// bars of 200 need 1200 pixels, and what does not fit is cut off. Both scroll bars are hidden and
// the vertical one is disabled, so the placeholder stays still.
QWidget* loadingBars(int count, int height, const QString& name) {
    auto* still = new QScrollArea;
    still->setObjectName(name);
    still->setFrameShape(QFrame::NoFrame);
    still->setWidgetResizable(true);
    still->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    still->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    still->viewport()->setAutoFillBackground(false);
    auto* barsBox = new QWidget;
    barsBox->setAutoFillBackground(false);
    auto* bars = new QVBoxLayout(barsBox);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);
    for (int i = 0; i < count; ++i) bars->addWidget(new ShimmerRowPlaceholder(height));
    // Keeps the bars at their own height at the top when the area is taller than all of them.
    bars->addStretch(1);
    still->setWidget(barsBox);
    still->setFocusPolicy(Qt::NoFocus);
    // A disabled bar takes no wheel.
    still->verticalScrollBar()->setEnabled(false);
    return still;
}

// The new widget goes to the end of the box, not to the old one's position, so the order holds
// only if the old one was last. Either pointer may be null: a null `old` just adds, a null `next`
// just removes.
void replace(QBoxLayout* box, QWidget* old, QWidget* next) {
    if (old) {
        // Hidden at once, because the deletion waits for the event loop.
        old->hide();
        old->deleteLater();
    }
    if (next) box->addWidget(next);
}

// Hands back two of its pages through the reference parameters. The page of cards is not added
// here; the caller must add it before `showInvoiceBody` selects it, as a stack can only show a
// widget it contains.
QStackedWidget* invoiceBody(const QString& prefix, int emptyIconWidth, QWidget*& placeholders, QWidget*& empty) {
    auto* body = new QStackedWidget;
    body->setObjectName(prefix + QStringLiteral("Body"));
    placeholders = loadingBars(6, 200, prefix + QStringLiteral("Loading"));
    // The first page added to a stack becomes its current one, so the body starts out as loading.
    body->addWidget(placeholders);
    auto* blank = new ScreenBlank({.title = QStringLiteral("No invoice to show here"),
                                   .desc = QStringLiteral("When you get any invoice, they\u2019ll show up here"),
                                   .icon = QStringLiteral("assets/icons/ic_invoice_zero.svg"),
                                   .iconWidth = emptyIconWidth});
    blank->setObjectName(prefix + QStringLiteral("Empty"));
    empty = blank;
    body->addWidget(empty);
    return body;
}

void showInvoiceBody(const InvoiceListSlots& parts, bool loading, bool hasRows) {
    // Loading wins over rows: loading with rows shows the placeholders, not loading with rows
    // shows the cards, and not loading without rows shows the empty page.
    parts.body->setCurrentWidget(loading ? parts.placeholders : hasRows ? parts.cards : parts.empty);
}

}  // namespace financelist
