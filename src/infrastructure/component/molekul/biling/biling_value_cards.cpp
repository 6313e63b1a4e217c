// The three billing value cards share their column of label over value; each is built from its
// arguments alone.
#include "infrastructure/component/molekul/biling/card_with_no.h"
#include "infrastructure/component/molekul/biling/card_with_unit.h"
#include "infrastructure/component/molekul/biling/card_with_value.h"

#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/money_figures.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Plain text format keeps a value that contains markup characters from being rendered as rich
// text; it appears letter for letter.
QLabel* valueCardLabel(const QString& text, const TextStyle& style, QRgb colour, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    style.copyWith(colour).applyTo(l);
    return l;
}

// Label on top, then the value row aligned right, in `box`.
void valueCardColumn(QWidget* box, QLabel* label, const QList<QLabel*>& values) {
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    // Only the label wraps, so a long one grows downwards while the value row stays on a single
    // line.
    label->setWordWrap(true);
    column->addWidget(label);
    auto* row = new QHBoxLayout;
    row->setSpacing(5);
    // The stretch comes before the values and takes up the spare width, which pushes them to the
    // right edge.
    row->addStretch(1);
    for (QLabel* v : values) row->addWidget(v);
    column->addLayout(row);
}

}  // namespace

QString CardWithNo::valueText(const QString& value, bool isDate) {
    if (!isDate) return value;
    // An empty result means the text could not be shown as a date, and the received text is used
    // in its place.
    const QString shown = FormatTimeString::asSent(value, QStringLiteral("dd MMMM yyyy"));
    return shown.isEmpty() ? value : shown;
}

namespace {
// Used both for the layout and for the width sums below. If the two differed, the card would
// switch between its forms at the wrong width.
constexpr int kNoPadH = 16, kNoPadV = 12, kNoSpacing = 10;
}  // namespace

CardWithNo::CardWithNo(const QString& label, const QString& value, bool isDate, QWidget* parent)
    : CardVeltaro({.child = new QWidget}, parent) {
    setObjectName(QStringLiteral("cardWithNo"));
    box_ = new QBoxLayout(QBoxLayout::LeftToRight, child());
    box_->setContentsMargins(kNoPadH, kNoPadV, kNoPadH, kNoPadV);
    box_->setSpacing(kNoSpacing);
    label_ = valueCardLabel(label + u'.', regular3, KitColor::darkText, "cardWithNoLabel");
    box_->addWidget(label_);
    value_ = valueCardLabel(valueText(value, isDate), headingB3, KitColor::darkText, "cardWithNoValue");
    // The value takes all spare width, so the label keeps its own size in the one-line form.
    box_->addWidget(value_, 1);
    // The card, not its texts, says how narrow it may be: the one-line form needs both side by
    // side, the other only the wider of the two.
    for (QLabel* l : {label_, value_}) l->setMinimumWidth(1);
}

// Adds up the texts, the gap and both side paddings. A label of 60 and a value of 120 need 60 + 10
// + 120 + 32 = 222. It uses the size hints of the texts and not the present direction, so the
// answer is the same in either form.
int CardWithNo::oneLineWidth() const {
    return label_->sizeHint().width() + kNoSpacing + value_->sizeHint().width() + 2 * kNoPadH;
}

bool CardWithNo::isOneLine() const { return box_->direction() == QBoxLayout::LeftToRight; }

// Reports the narrower stacked form as the minimum, so a layout may shrink the card below its
// one-line width. With texts of 60 and 120 that is 120 + 32 = 152 plus the frame. The height is
// that of the direction now in use.
QSize CardWithNo::minimumSizeHint() const {
    const QSize own = CardVeltaro::minimumSizeHint();
    // The card's border and shadow around its child.
    const int frame = own.width() - child()->minimumSizeHint().width();
    const int stacked = std::max(label_->sizeHint().width(), value_->sizeHint().width()) + 2 * kNoPadH;
    return {frame + stacked, own.height()};
}

// Chooses the form from the width left inside the frame. With a frame of 12 and a one-line need of
// 222, a card 234 wide keeps one row and a card 233 wide stacks its texts.
void CardWithNo::resizeEvent(QResizeEvent* event) {
    CardVeltaro::resizeEvent(event);
    const int frame = CardVeltaro::minimumSizeHint().width() - child()->minimumSizeHint().width();
    const auto direction = width() - frame >= oneLineWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // The direction is set only when it differs, so an ordinary resize does not invalidate the
    // layout again.
    if (box_->direction() != direction) box_->setDirection(direction);
}

CardWithUnit::CardWithUnit(const QString& label, double value, const QString&, QWidget* parent)
    : CardVeltaro({.child = new QWidget}, parent) {
    build(label, moneyfigure::kwh(value));
}

CardWithUnit::CardWithUnit(const QString& label, const qb::Quantity& value, QWidget* parent)
    : CardVeltaro({.child = new QWidget}, parent) {
    build(label, moneyfigure::kwh(value));
}

// Both constructors end here with the figure already written as text, so the two number types
// share one look and one set of object names.
void CardWithUnit::build(const QString& label, const QString& value) {
    setObjectName(QStringLiteral("cardWithUnit"));
    const TextStyle semi{14, QFont::DemiBold};
    value_ = valueCardLabel(value, semi, KitColor::darkText, "cardWithUnitValue");
    unit_ = valueCardLabel(QStringLiteral("kWh"), regular4, KitColor::darkText, "cardWithUnitUnit");
    valueCardColumn(child(), valueCardLabel(label, semi, KitColor::darkText, "cardWithUnitLabel"), {value_, unit_});
}

CardWithValue::CardWithValue(Options o, QWidget* parent)
    : CardVeltaro({.child = new QWidget, .color = o.cardColor.value_or(KitColor::white)}, parent) {
    setObjectName(QStringLiteral("cardWithValue"));
    const QRgb text = o.textColor.value_or(KitColor::darkText);
    const TextStyle semi{14, QFont::DemiBold};
    value_ = valueCardLabel(o.value, semi, text, "cardWithValueValue");
    QList<QLabel*> values{value_};
    // The test is for presence and not for content: a suffix given as an empty string still adds a
    // label and its gap to the row.
    if (o.suffix) {
        suffix_ = valueCardLabel(*o.suffix, regular4, text, "cardWithValueSuffix");
        values << suffix_;
    }
    valueCardColumn(child(), valueCardLabel(o.label, semi, text, "cardWithValueLabel"), values);
}
