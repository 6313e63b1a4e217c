/*
 * Lays out a job's facts in a given column: a dark header on top, and below it a scroll area with
 * the form rows and the priority card. The content is built once from the Facts passed in and does
 * not follow later changes, so a page must build again to show new values. The prefix goes into
 * the object names, which the style sheets here also use as selectors.
 */
#include "infrastructure/component/molekul/myjobs/view/job_info_panel.h"

#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/label/elided_title.h"
#include "infrastructure/component/extentions/rating_bar.h"
#include "infrastructure/component/atom/scroll/content_high_scroll.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/priority_star_item.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace jobpanel {

void build(QVBoxLayout* column, const Facts& f, const QString& prefix, QWidget* headerRight) {
    // Joins prefix and part: with the prefix "job", "Header" becomes "jobHeader". It refers to the
    // caller's string, so it must not be kept after build() returns.
    const auto named = [&prefix](const char* part) { return prefix + QLatin1String(part); };
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    header->setObjectName(named("Header"));
    // Asks Qt to paint the style sheet background on this plain widget.
    header->setAttribute(Qt::WA_StyledBackground);
    // The selector names the header alone, so the background and the rounded corners do not spread
    // to the labels inside it.
    header->setStyleSheet(QStringLiteral("#%1{background:%2;border-top-left-radius:8px;border-top-right-radius:8px}")
                              .arg(named("Header"), KitColor::argb(KitColor::darkText).name()));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 10, 12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* title = new ElidedTitle(f.title);
    title->setObjectName(named("Title"));
    headingB3.copyWith(KitColor::white).applyTo(title);
    titles->addWidget(title);
    auto* date = new KitLabel(f.date);
    date->setObjectName(named("Date"));
    regular6.copyWith(KitColor::grey).applyTo(date);
    // With no right-hand text the date goes straight into the titles; otherwise both share a row,
    // where the stretch pushes the second text to the right edge.
    if (f.dateRight.isEmpty()) {
        titles->addWidget(date);
    } else {
        auto* dateRow = new QHBoxLayout;
        dateRow->addWidget(date);
        dateRow->addStretch(1);
        auto* right = new KitLabel(f.dateRight);
        right->setObjectName(named("DateRight"));
        regular6.copyWith(KitColor::white).applyTo(right);
        dateRow->addWidget(right);
        titles->addLayout(dateRow);
    }
    // The titles take all the width that is left, while headerRight keeps its own width at the
    // top. Adding it to this row also makes the header its parent.
    headerRow->addLayout(titles, 1);
    if (headerRight) headerRow->addWidget(headerRight, 0, Qt::AlignTop);
    column->addWidget(header);

    // As high as the rows and the priority box; it scrolls only in a window too low for them.
    auto* scroll = new ContentHighScroll;
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows follow the width of the scroll area, which is needed because the horizontal bar is
    // switched off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rowsBox = new QWidget;
    rowsBox->setObjectName(named("Rows"));
    rowsBox->setStyleSheet(QStringLiteral("#%1{background:white}").arg(named("Rows")));
    auto* rows = new QVBoxLayout(rowsBox);
    rows->setContentsMargins(16, 12, 16, 16);
    rows->setSpacing(10);
    // Adds one form row under the previous ones, so the order of the calls below is the order on
    // screen.
    const auto row = [rows, &named](FormList::Options o, const char* name) {
        auto* r = new FormList(std::move(o));
        r->setObjectName(named(name));
        // A long text is cut at the panel's width instead of widening the panel.
        r->setSizePolicy(QSizePolicy::Ignored, r->sizePolicy().verticalPolicy());
        rows->addWidget(r);
    };
    // Optional facts are passed on as they are; how an unset value looks is up to FormList.
    row({.label = QStringLiteral("Contact"), .value = f.contact}, "Contact");
    row({.label = QStringLiteral("Client Name"), .value = f.clientName}, "ClientName");
    row({.label = QStringLiteral("Lead Category"), .value = f.category}, "Category");
    row({.label = QStringLiteral("Lead Type"), .value = f.type}, "Type");
    row({.label = QStringLiteral("Address"), .value = f.site, .subValue = f.address}, "Address");
    // Without figures, power and desc are ignored even when they are filled in.
    if (f.figures) {
        row({.label = QStringLiteral("Power & Estimated Monthly Bill"), .value = f.power}, "Power");
        row({.label = QStringLiteral("Lead Desctiption"), .value = f.desc, .maxLines = 2}, "Description");
    }

    auto* card = new QWidget;
    card->setObjectName(named("PriorityCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1{background:white;border-radius:6px}").arg(named("PriorityCard")));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 40));
    // The card takes ownership of the effect. A widget holds one graphics effect at a time, so
    // setting another would delete this shadow.
    card->setGraphicsEffect(shadow);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 10, 12, 10);
    auto* label = new KitLabel(QStringLiteral("Priority"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(label);
    cardColumn->addWidget(label);
    // The panel never changes the priority: the stars take no pointer input.
    auto* stars = new RatingBar({.onRatingUpdate = [](qreal) {},
                                 .initialRating = qreal(f.priority),
                                 .ignoreGestures = true,
                                 .itemBuilder = priorityStarItem});
    stars->setObjectName(named("Stars"));
    cardColumn->addWidget(stars, 0, Qt::AlignLeft);
    rows->addWidget(card);
    // Takes up spare height, so the rows and the card stay together at the top.
    rows->addStretch(1);
    // Set only after rowsBox has its layout, as QScrollArea requires for the content to be
    // visible. The scroll area now owns the box.
    scroll->setWidget(rowsBox);
    // The stretch gives the scroll area the height the header leaves over.
    column->addWidget(scroll, 1);
}

}  // namespace jobpanel
