/*
 * Assembles a list card from an upper part with the title and a grey band with two texts, both
 * stacked in a body that a CardVeltaro frames. The card draws fill, border and shadow, and the
 * band paints its own grey over the lower part. The caller's decorate hook runs once, during
 * construction. Afterwards only the stored tap action is used, on mouse release.
 */
#include "infrastructure/component/atom/card/two_band_card.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kBandHeight = 30;

// The grey band at the foot of the card, rounded like the card's lower corners.
class CardFootBand : public QWidget {
public:
    explicit CardFootBand(const QString& name) { setObjectName(name); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The radius of 10 matches CardVeltaro's default, which this card does not override;
        // changing one means changing the other, or the corners no longer meet.
        p.fillPath(KitPaint::roundedPath(rect(), InputBorder{0, 0, 10, 10, 0}), KitColor::argb(KitColor::lightGrey));
    }
};

}  // namespace

// The label is made without a parent, so the caller has to put it in a layout or otherwise own it.
// Plain text format makes markup in a record's text show as written.
QLabel* TwoBandCard::cardText(const QString& text, const TextStyle& style, const QString& name) {
    auto* l = new KitLabel(text);
    l->setObjectName(name);
    style.applyTo(l);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

TwoBandCard::TwoBandCard(Options o, QWidget* parent) : QWidget(parent), onTap_(std::move(o.onTap)) {
    if (onTap_) setCursor(Qt::PointingHandCursor);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QWidget;
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(o.upperMargins);
    topColumn->setSpacing(2);
    auto* first = new QHBoxLayout;
    first->setSpacing(2);
    title_ = cardText(o.title, o.titleStyle.copyWith(KitColor::darkText), o.namePrefix + QStringLiteral("Title"));
    first->addWidget(title_, 1);
    topColumn->addLayout(first);
    // Runs after the title is in place, so widgets appended to the row land right of it and those
    // appended to the column below it. The title's stretch of 1 leaves it the spare width.
    if (o.decorate) o.decorate(first, topColumn);
    column->addWidget(top);

    auto* band = new CardFootBand(o.namePrefix + QStringLiteral("CardBand"));
    // A minimum, not a fixed height, so the band can grow when one of its texts wraps.
    band->setMinimumHeight(kBandHeight);
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(15, 6, 15, 6);
    bandRow->addWidget(cardText(o.bandLeft, regular5.copyWith(KitColor::darkText), o.namePrefix + QStringLiteral("Client")), 1);
    const TextStyle rightStyle = o.bandRightBold ? regular5.withWeight(QFont::Bold) : regular5;
    auto* right = cardText(o.bandRight, rightStyle.copyWith(KitColor::darkText), o.namePrefix + QStringLiteral("History"));
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Equal stretch on both texts shares the band's width evenly between them.
    bandRow->addWidget(right, 1);
    column->addWidget(band);

    auto* line = new QVBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new CardVeltaro({.child = body, .blurRadius = 2}));
}

void TwoBandCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Letting go of the left button outside the card cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}
