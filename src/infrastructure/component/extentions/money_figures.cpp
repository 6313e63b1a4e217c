/*
 * Works out the shown money and energy figures in scaled integers, so that no binary rounding
 * slips in. Reply texts enter through exactOf and JSON doubles through exactOfNumber. Arithmetic
 * then multiplies units and raises the scale instead of dividing, and shown rounds a single time
 * at the end. Unreadable input travels as an empty optional, and each public function decides what
 * to show for it.
 */
#include "infrastructure/component/extentions/money_figures.h"

#include "infrastructure/component/extentions/format_number.h"
#include "platform/money.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace moneyfigure {

namespace {

// A reply's number held exactly: hundredths where they suffice (the full 64-bit range of an
// amount), millionths for a finer quantity such as "1234.567".
struct Exact {
    // The value is units / 10^scale, so 10.50 is 1050 at scale 2. The 128-bit width leaves room
    // for the products formed below.
    __int128 units = 0;
    int scale = 0;
};

// Hundredths are tried first because the coarser scale leaves more range for large amounts;
// millionths are the fallback.
std::optional<Exact> exactOf(QStringView text) {
    for (const int scale : {2, 6})
        if (const auto units = qb::decimal::read(text, scale)) return Exact{*units, scale};
    return std::nullopt;
}

// Absent counts 0; present and unreadable gives nothing.
std::optional<Exact> exactOf(const Text& text) {
    if (!text) return Exact{};
    return exactOf(QStringView(*text));
}

// Rounded once, from the exact value, to the decimals shown.
QString shown(Exact v, int decimals) {
    // A value that cannot be rescaled gives the empty text, which callers may test for.
    const auto units = qb::decimal::rescale(v.units, v.scale, decimals);
    return units ? qb::decimal::text(*units, decimals, decimals) : QString();
}

// A double at its shortest decimal form, the text a JSON number was written as.
std::optional<Exact> exactOfNumber(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // The 'f' format never writes an exponent, so the characters after the point are exactly the
    // decimals.
    const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(text.size() - point - 1);
    const auto units = qb::decimal::read(text, decimals);
    if (!units) return std::nullopt;
    return Exact{*units, decimals};
}

bool hasFraction(Exact v) {
    return v.units % qb::decimal::tenTo(v.scale) != 0;
}

// v less `percent` %, still exact: two decimals finer.
Exact lessPercentOf(Exact v, std::int64_t percent) {
    // Dividing by 100 is done by raising the scale: 10.00 less 10 % is 1000 × 90 = 90000 at scale
    // 4, which is 9.
    return {v.units * (100 - percent), v.scale + 2};
}

const QString kIdr = QStringLiteral("IDR ");

}  // namespace

QString whole(const Text& amount) {
    const auto v = exactOf(amount);
    // Dereferencing amount is valid here: an absent text reads as 0, so only a present one can
    // fail.
    return v ? shown(*v, 0) : *amount;
}

QString amount(const Text& value) {
    return kIdr + whole(value);
}

QString figure(const Text& value) {
    const auto v = exactOf(value);
    return v ? shown(*v, hasFraction(*v) ? 2 : 0) : *value;
}

QString subLine(const Text& qty, const Text& unit, const Text& price) {
    return figure(qty) + u' ' + unit.value_or(QString()) + QStringLiteral(" x IDR ") + figure(price);
}

QString discount(const Text& subTotal, std::int64_t percent) {
    const auto sub = exactOf(subTotal);
    if (!sub) return kIdr;
    return kIdr + shown({sub->units * percent, sub->scale + 2}, 0);
}

QString remaining(const Text& paid, const Text& total) {
    const auto p = exactOf(paid);
    const auto t = exactOf(total);
    if (!p || !t) return kIdr;
    // Both amounts are brought to the finer scale before they are compared or subtracted. Paid
    // "100.50" is 10050 at scale 2 and becomes 100500000 at scale 6, matching a total read in
    // millionths.
    const int scale = std::max(p->scale, t->scale);
    const __int128 pu = p->units * qb::decimal::tenTo(scale - p->scale);
    const __int128 tu = t->units * qb::decimal::tenTo(scale - t->scale);
    if (pu > tu) return kIdr + shown({pu - tu, scale}, 0) + QStringLiteral(" (Overpaid)");
    return kIdr + shown({tu - pu, scale}, 0);
}

QString plnPrice(const Text& price, PlnDecimals decimals) {
    const auto v = exactOf(price);
    if (!v) return *price;
    const bool dropped =
        decimals == PlnDecimals::DropZeroCents && price && price->contains(QStringLiteral(".00")) && !hasFraction(*v);
    return shown(*v, dropped ? 0 : 2);
}

QString plnTotalPrice(const Text& price, std::int64_t percent) {
    const auto v = exactOf(price);
    return v ? shown(lessPercentOf(*v, percent), 2) : QString();
}

std::optional<QString> lessPercent(const QString& price, std::int64_t percent) {
    const auto v = exactOf(QStringView(price));
    if (!v) return std::nullopt;
    // An empty text means the result could not be rescaled, and is reported as no value.
    const QString text = shown(lessPercentOf(*v, percent), 2);
    if (text.isEmpty()) return std::nullopt;
    return text;
}

QString harvestEstimate(double harvestKwh, const Text& price, std::int64_t percent) {
    const auto p = exactOf(price);
    if (!p) return kIdr;
    const auto kwh = exactOfNumber(harvestKwh);
    if (!kwh) return kIdr;
    // In a product the scales add up. 10.5 kWh at "1500.00" is 105 × 150000 = 15750000 at scale 3,
    // or 15750; less 10 % it shows "IDR 14.175".
    const Exact gross{kwh->units * p->units, kwh->scale + p->scale};
    return FormatCurrency::idrSigned(shown(lessPercentOf(gross, percent), 0));
}

QString kwh(const qb::Quantity& value) {
    return value.text(2);
}

QString kwh(double value) {
    const auto v = exactOfNumber(value);
    return v ? shown(*v, 2) : QString();
}

std::optional<QString> percent(const QString& value) {
    const auto v = exactOf(QStringView(value).trimmed());
    if (!v) return std::nullopt;
    return shown(*v, hasFraction(*v) ? 2 : 0) + u'%';
}

}  // namespace moneyfigure
