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

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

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
    label->setWordWrap(true);
    column->addWidget(label);
    auto* row = new QHBoxLayout;
    row->setSpacing(5);
    row->addStretch(1);
    for (QLabel* v : values) row->addWidget(v);
    column->addLayout(row);
}

}  // namespace

QString CardWithNo::valueText(const QString& value, bool isDate) {
    if (!isDate) return value;
    const QString shown = FormatTimeString::asSent(value, QStringLiteral("dd MMMM yyyy"));
    return shown.isEmpty() ? value : shown;
}

CardWithNo::CardWithNo(const QString& label, const QString& value, bool isDate, QWidget* parent)
    : CardVeltaro({.child = new QWidget}, parent) {
    setObjectName(QStringLiteral("cardWithNo"));
    auto* row = new QHBoxLayout(child());
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);
    row->addWidget(valueCardLabel(label + u'.', regular3, KitColor::darkText, "cardWithNoLabel"));
    value_ = valueCardLabel(valueText(value, isDate), headingB3, KitColor::darkText, "cardWithNoValue");
    row->addWidget(value_, 1);
}

CardWithUnit::CardWithUnit(const QString& label, double value, const QString&, QWidget* parent)
    : CardVeltaro({.child = new QWidget}, parent) {
    build(label, moneyfigure::kwh(value));
}

CardWithUnit::CardWithUnit(const QString& label, const qb::Quantity& value, QWidget* parent)
    : CardVeltaro({.child = new QWidget}, parent) {
    build(label, moneyfigure::kwh(value));
}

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
    if (o.suffix) {
        suffix_ = valueCardLabel(*o.suffix, regular4, text, "cardWithValueSuffix");
        values << suffix_;
    }
    valueCardColumn(child(), valueCardLabel(o.label, semi, text, "cardWithValueLabel"), values);
}
