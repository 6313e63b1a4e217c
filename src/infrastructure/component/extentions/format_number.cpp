/*
 * Turns doubles into Indonesian number text, with or without a unit or the rupiah prefix. The unit
 * texts run through scale, which picks the divisor and the decimals, and then convertToComa, which
 * does the rounding and grouping. idrFormaterVeltaro takes the same path and parses the text back
 * into a number. realText stands apart and writes plain digits with no locale.
 */
#include "format_number.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
const QLocale& indonesian() {
    static const QLocale locale(QLocale::Indonesian);
    return locale;
}

// A text that rounds to nothing but zeros ("-0,00") is shown without its sign.
bool onlyZeros(const QString& text) {
    for (QChar c : text)
        if (c.isDigit() && c != QLatin1Char('0')) return false;
    return true;
}
}  // namespace

QString FormatNumber::convertToComa(double value, int decimals) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    // More decimals than a double carries would only print noise.
    decimals = std::clamp(decimals, 0, 17);
    QString text = indonesian().toString(value, 'f', decimals);
    if (text.startsWith(indonesian().negativeSign()) && onlyZeros(text))
        text.remove(0, indonesian().negativeSign().size());
    return text;
}

// The step indexes the caller's unit table. For example, 12345 becomes figure 12.345 with 1
// decimal and step 1, so convertToKwp shows "12,3 MWp". NaN fails each comparison and comes out
// unscaled with 0 decimals.
FormatNumber::Scaled FormatNumber::scale(double value) {
    int step = 0;
    double figure = value;
    if (value >= 1e9) {
        figure = value / 1e9;
        step = 3;
    } else if (value >= 1e6) {
        figure = value / 1e6;
        step = 2;
    } else if (value >= 1e3) {
        figure = value / 1e3;
        step = 1;
    }
    // Chosen from the figure before rounding, so 9.999 keeps 2 decimals and shows as 10,00.
    const int decimals = figure < 10 ? 2 : figure < 100 ? 1 : 0;
    return {figure, decimals, step};
}

QString FormatNumber::scaledText(double value, const char* const (&units)[4]) {
    const Scaled s = scale(value);
    return convertToComa(s.figure, s.decimals) + QLatin1String(units[s.step]);
}

QString FormatNumber::convertToKwp(double value) {
    static constexpr const char* units[4] = {" kWp", " MWp", " GWp", " TWp"};
    return scaledText(value, units);
}

QString FormatNumber::convertToKwh(double value) {
    static constexpr const char* units[4] = {" kWh", " MWh", " GWh", " TWh"};
    return scaledText(value, units);
}

QString FormatNumber::convertToIdr(double value) {
    static constexpr const char* units[4] = {" IDR", " k-IDR", " M-IDR", " G-IDR"};
    return scaledText(value, units);
}

QString FormatNumber::convertToGMK(std::optional<double> value) {
    return toGMK(value.value_or(0));
}

QString FormatNumber::toGMK(double value) {
    // Without this shortcut scale would give zero two decimals, "0,00".
    if (value == 0) return convertToComa(0, 0);
    const Scaled s = scale(value);
    return convertToComa(s.figure, s.decimals);
}

double FormatNumber::idrFormaterVeltaro(double value) {
    const Scaled s = scale(value);
    // An infinity or NaN has no digits to read back, so it is returned before the text is built.
    if (!std::isfinite(s.figure)) return s.figure;
    // Read back exactly what is shown, so the number matches the text on screen.
    QString text = convertToComa(s.figure, s.decimals);
    // Group dots must go before the decimal comma becomes a dot, or the two could not be told
    // apart. With 1234567 the text "1,23" becomes 1.23.
    text.remove(indonesian().groupSeparator());
    text.replace(indonesian().decimalPoint(), QLatin1String("."));
    bool ok = false;
    const double shown = QLocale::c().toDouble(text, &ok);
    return ok ? shown : s.figure;
}

// Since convertToComa drops the sign of a rounded zero, -0.4 gives "IDR 0" and not "-IDR 0".
QString FormatCurrency::toCurrencyIdr(double value) {
    return idrSigned(FormatNumber::convertToComa(value, 0));
}

QString FormatCurrency::idrSigned(QString amount) {
    const bool negative = amount.startsWith(QLatin1Char('-'));
    if (negative) amount.remove(0, 1);
    return (negative ? QStringLiteral("-IDR ") : QStringLiteral("IDR ")) + amount;
}

QString FormatCurrency::toDecimal(double value, int digit) {
    return FormatNumber::convertToComa(value, digit);
}

QString FormatNumber::realText(double value) {
    // Below 10^18 a whole value is written in full digits; past it the exponent form.
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e18)
        return QString::number(qint64(value)) + QStringLiteral(".0");
    // Fractions, NaN and infinities also end here.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
