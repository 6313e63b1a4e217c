/*
 * Lays out one button per page link in a row and turns a click into a page number. For each link,
 * contentOf picks an arrow or the label text, while targetPage works out the page when the button
 * is clicked. The button's click handler holds its own copy of the link, the current page and the
 * callback.
 */
#include "infrastructure/component/atom/pagebar/page_bar.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QHBoxLayout>

namespace {
const QString kPrevious = QStringLiteral("&laquo; Previous");
const QString kNext = QStringLiteral("Next &raquo;");
constexpr int kBox = 32;
}  // namespace

// The arrows' entities are stripped from a copy before the search, so "Next &raquo;" is tested as
// "Next ". The search is case-sensitive; "next &raquo;" is caught by the second, case-insensitive
// compare. A missing label counts as empty text and falls through to Label.
PageBar::Content PageBar::contentOf(const PageLink& link) {
    const QString label = link.label.value_or(QString());
    if (QString(label).remove(QStringLiteral("&raquo;")).contains(QStringLiteral("Next")) ||
        label.compare(kNext, Qt::CaseInsensitive) == 0)
        return Content::Next;
    if (QString(label).remove(QStringLiteral("&laquo;")).contains(QStringLiteral("Previous")) ||
        label.compare(kPrevious, Qt::CaseInsensitive) == 0)
        return Content::Previous;
    return Content::Label;
}

// With currentPage 3, "Next &raquo;" gives 4, "&laquo; Previous" gives 2 and "7" gives 7, while
// "..." fails toInt and gives nothing. The result is not checked against a page range; a link at
// either end is held back only by its absent url.
std::optional<int> PageBar::targetPage(const PageLink& link, int currentPage) {
    if (!link.url || link.url->isEmpty()) return std::nullopt;
    const QString label = link.label.value_or(QString());
    if (label == kPrevious) return currentPage - 1;
    if (label == kNext) return currentPage + 1;
    bool ok = false;
    const int page = label.toInt(&ok);
    if (!ok) return std::nullopt;
    return page;
}

PageBar::PageBar(Options o, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(o.boxSize ? o.boxSize->spacing : 6);
    // The stretch comes before the boxes and so pushes them to the right end of the row.
    row->addStretch();
    for (int i = 0; i < o.links.size(); ++i) {
        const PageLink link = o.links.at(i);
        KitButton::Look look;
        look.background = link.active.value_or(false) ? KitColor::argb(KitColor::brandRed)
                                                      : KitColor::withOpacity(KitColor::greyShade, 0.5);
        look.radius = 4;
        look.paddingH = o.boxSize ? 0 : 8;
        look.textStyle = headingSemi5;
        look.textColor = Qt::white;
        switch (contentOf(link)) {
        case Content::Next:
            look.icon = QStringLiteral("assets/icons/ic_arrow_forward.svg");
            break;
        case Content::Previous:
            look.icon = QStringLiteral("assets/icons/ic_arrow_back.svg");
            break;
        case Content::Label:
            look.text = link.label.value_or(QString());
            break;
        }
        if (!look.icon.isEmpty()) {
            look.iconWidth = o.boxSize ? o.boxSize->icon : 16;
            look.iconOnly = true;
            look.iconTint = QColor(Qt::white);
        }
        // Copied because the options die with the constructor, while a click comes later.
        auto onPage = o.onPage;
        const int current = o.currentPage;
        auto* box = new KitButton(look, [link, current, onPage] {
            if (const auto page = targetPage(link, current); page && onPage) onPage(*page);
        });
        box->setObjectName(QStringLiteral("pageBarLink%1").arg(i));
        box->setCursor(Qt::PointingHandCursor);
        if (o.boxSize) {
            box->setFixedSize(o.boxSize->side, o.boxSize->side);
        } else {
            box->setMinimumWidth(kBox);
            box->setFixedHeight(kBox);
        }
        row->addWidget(box);
        boxes_.append(box);
    }
}
