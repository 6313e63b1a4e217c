/*
 * Assembles the common layout of a form page: a heading row with a close mark, over a scrolling
 * card that holds the caller's form and its "Submit". The button only runs the caller's
 * `onSubmit`; checking the input and leaving the page afterwards are up to that function.
 */
#include "infrastructure/component/molekul/finance/helperwidget/finance_form_page.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/navigator.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace financeform {

// Takes `parts` by value so that `onSubmit` can be moved into the button. The result has no parent
// and the caller must place it; the form is adopted by the card's inner widget. With the name "x"
// the page is "xBody", the card "xCard" and the scroll area "xScroll".
QWidget* page(PageParts parts) {
    auto* page = new QWidget;
    page->setObjectName(parts.name + QStringLiteral("Body"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* title = new KitLabel(parts.title);
    title->setObjectName(parts.name + QStringLiteral("Title"));
    // A label would otherwise detect rich text by itself and render a title that looks like
    // markup.
    title->setTextFormat(Qt::PlainText);
    TextStyle{24, QFont::Bold, KitColor::darkText}.applyTo(title);
    head->addWidget(title, 1);
    auto* close = new TextButtonVeltaro({.text = QString(),
                                         .onPressed =
                                             [] {
                                                 auto& nav = qb::Navigator::instance();
                                                 // The route is looked up at the press, so the body
                                                 // need not know its own id; it closes whichever page
                                                 // is current then.
                                                 nav.popRoute(nav.currentPageRouteId());
                                             },
                                         .icon = QStringLiteral("assets/icons/ic_false.svg"),
                                         .iconWidth = 28,
                                         .iconColor = KitColor::grey});
    close->setObjectName(parts.name + QStringLiteral("Close"));
    close->setCursor(Qt::PointingHandCursor);
    head->addWidget(close);
    column->addLayout(head);

    auto* inner = new QWidget;
    auto* form = new QVBoxLayout(inner);
    form->setContentsMargins(20, 20, 20, 20);
    form->setSpacing(16);
    // A null form is allowed and leaves a card with just the button.
    if (parts.form) form->addWidget(parts.form);
    auto* submit = new ElevatedVeltaroButton({.text = QStringLiteral("Submit"),
                                              .textStyle = headingSemi5,
                                              .textColor = KitColor::white,
                                              .backgroundColor = KitColor::brandRed,
                                              .onPressed = std::move(parts.onSubmit),
                                              .shape = 10,
                                              .width = 110,
                                              .height = 45});
    submit->setObjectName(parts.name + QStringLiteral("Submit"));
    submit->setCursor(Qt::PointingHandCursor);
    form->addWidget(submit, 0, Qt::AlignRight);
    // Absorbs the extra height of a tall window, so the button stays right below the form.
    form->addStretch(1);
    auto* card = new CardVeltaro({.child = inner});
    card->setObjectName(parts.name + QStringLiteral("Card"));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(parts.name + QStringLiteral("Scroll"));
    // Lets the card follow the width of the view instead of keeping its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(card);
    // The heading row lies outside the scroll area, so the close mark stays reachable in a long
    // form.
    column->addWidget(scroll, 1);
    return page;
}

}  // namespace financeform
