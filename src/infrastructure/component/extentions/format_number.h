#pragma once
#include "platform/money.h"

#include <QString>
#include <optional>

// Display text for power, energy and money figures in the Indonesian number format
// ("." between groups of three digits, "," before the decimals).
class FormatNumber {
public:
    // The value grouped with "." and with exactly `decimals` decimals after ",".
    static QString convertToComa(double value, int decimals);
    // The same for an exact amount, straight from its 64-bit value (no detour through double).
    template <int Scale>
    static QString convertToComa(const qb::Fixed<Scale>& value, int decimals) {
        return value.text(decimals);
    }

    // Scaled to the largest unit the value reaches, with 2, 1 or 0 decimals by the scaled figure.
    static QString convertToKwp(double value);  // " kWp" .. " TWp"
    static QString convertToKwh(double value);  // " kWh" .. " TWh"
    static QString convertToIdr(double value);  // " IDR" .. " G-IDR"

    // The scaled figure without a unit; an absent value counts as 0, and 0 has no decimals.
    static QString convertToGMK(std::optional<double> value);
    static QString toGMK(double value);

    // A real number as the server's clients write one: a whole value keeps ".0" (10 is "10.0"),
    // any other the shortest text that reads back the same ("10.25").
    static QString realText(double value);

    // The figure convertToIdr shows, as a number: 999 600 gives 1000.0 (999.6 without decimals).
    static double idrFormaterVeltaro(double value);

private:
    struct Scaled {
        double figure;
        int decimals;
        int step;  // 0 = as given, 1 = thousands, 2 = millions, 3 = billions
    };
    static Scaled scale(double value);
    static QString scaledText(double value, const char* const (&units)[4]);
};

// Money and fixed-decimal text in the "id_ID" number format.
class FormatCurrency {
public:
    // "IDR 1.234.567": rounded to whole rupiah, the sign in front of the symbol.
    static QString toCurrencyIdr(double value);
    // The number with exactly `digit` decimals: toDecimal(1234.5, 2) gives "1.234,50".
    static QString toDecimal(double value, int digit = 0);
    // "IDR " before a grouped amount, the sign in front of the symbol.
    static QString idrSigned(QString amount);
    // The same two for an exact amount, rounded once, half away from zero, from its 64-bit value.
    template <int Scale>
    static QString toCurrencyIdr(const qb::Fixed<Scale>& value) {
        return idrSigned(value.text(0));
    }
    template <int Scale>
    static QString toDecimal(const qb::Fixed<Scale>& value, int digit = 0) {
        return value.text(digit);
    }
};
