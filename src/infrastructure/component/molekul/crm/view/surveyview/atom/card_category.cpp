/*
 * Lays out a title and a progress ring in a card and makes the whole surface one button. The
 * percent arrives as text and feeds the ring twice: ringFraction() turns it into the arc's fill
 * and ringLabel() into the words inside. Both are set once, in the constructor.
 */
#include "infrastructure/component/molekul/crm/view/surveyview/atom/card_category.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/loading/progress_ring.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRingRadius = 25;
}

CardCategory::CardCategory(std::function<void()> onTap, const QString& title, const QString& percent, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), title_(title) {
    setObjectName(QStringLiteral("cardCategory"));
    setProperty("category", title);
    setCursor(Qt::PointingHandCursor);
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(20, 8, 16, 8);
    auto* name = new KitLabel(title);
    name->setObjectName(QStringLiteral("cardCategoryTitle"));
    headingB4.copyWith(KitColor::darkText).applyTo(name);
    row->addWidget(name, 1);
    ring_ = new ProgressRing(2 * kRingRadius, 5);
    ring_->setObjectName(QStringLiteral("cardCategoryRing"));
    ring_->setArcColor(KitColor::successGreen);
    ring_->setValue(ringFraction(percent));
    ring_->setText(ringLabel(percent));
    row->addWidget(ring_, 0, Qt::AlignVCenter);
    auto* card = new CardVeltaro({.child = inner, .radius = 10, .blurRadius = 4});
    // The card's own children do not take the press, so a press anywhere reaches this widget.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(card);
}

QString CardCategory::percentText(double value) { return FormatNumber::realText(value); }

// Works on a copy, since remove() changes the string in place: "75.0" becomes "75%" and "37.5"
// becomes "37.5%".
QString CardCategory::ringLabel(const QString& percent) {
    return QString(percent).remove(QStringLiteral(".0")) + u'%';
}

// "37.5" gives 0.375, "120" is held at 1 and "-5" at 0. Text that is no number gives 0.
double CardCategory::ringFraction(const QString& percent) {
    bool ok = false;
    const double value = percent.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return 0;
    return std::clamp(value / 100.0, 0.0, 1.0);
}

void CardCategory::mouseReleaseEvent(QMouseEvent* e) {
    // Qt sends the release to the widget that took the press even when the pointer has left it, so
    // the bounds check lets the user cancel by dragging off the card.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
}
