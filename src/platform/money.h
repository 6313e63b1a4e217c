#pragma once
// Money and quantity texts of the replies ("250000.00", "3", "1234.5"): whole amounts, and the
// exact decimal form for texts that carry fractions.
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace qb {

// A whole number with an optional sign and, at most, a fraction of zeros ("3", "3.00", "-250.0").
// Anything else ("2.50", "1.001", "", "12a", beyond 64 bits) is no whole amount. Dropping the
// zero fraction never joins digits: "1.001" stays unreadable instead of becoming 11.
std::optional<std::int64_t> wholeAmount(QStringView text);

// A price text read by the lead reply's rule: every ".00" is removed before the whole number is
// read ("250.00.00" is 250), except one followed by a digit, whose removal would join digits
// ("1.001" stays unreadable).
std::optional<std::int64_t> priceWithoutZeroCents(QStringView text);

// a x b, or nothing when the product leaves 64 bits.
std::optional<std::int64_t> checkedProduct(std::int64_t a, std::int64_t b);

namespace decimal {
// The untemplated core of `Fixed`: `units` counts 10^-scale.
std::optional<std::int64_t> read(QStringView text, int scale);
// 10^-scale units rescaled to 10^-target, rounded half away from zero when digits are dropped.
std::optional<std::int64_t> rescale(__int128 units, int scale, int target);
// The Indonesian form ("1.234.567,50") with exactly `decimals` decimals, rounded half away from
// zero; a value that rounds to zero carries no sign.
QString text(std::int64_t units, int scale, int decimals);
// The server's form ("-1234.50"): every decimal of the scale after a point, no grouping.
QString plainText(std::int64_t units, int scale);
constexpr std::int64_t tenTo(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}
}  // namespace decimal

// An exact decimal: a 64-bit count of 10^-Scale. Money is held in hundredths, quantities in
// millionths; sums, differences and products stay exact (a product's scale is the sum of its
// factors'), and only a percentage share is rounded, once, to hundredths.
template <int Scale>
class Fixed {
    static_assert(Scale >= 0 && Scale <= 12);

public:
    static constexpr int scale = Scale;
    constexpr Fixed() = default;
    static constexpr Fixed fromUnits(std::int64_t units) { return Fixed(units); }

    // An optional sign, digits, and at most `Scale` decimals after one point (further zeros are
    // no change of value and read). Exponents, group separators, a second point, letters, a bare
    // point or a value beyond 64 bits are unreadable, never rounded or wrapped.
    static std::optional<Fixed> parse(QStringView text) {
        const auto units = decimal::read(text, Scale);
        if (!units) return std::nullopt;
        return Fixed(*units);
    }
    // A reply's money text: absent counts as 0, present and unreadable gives nothing.
    static std::optional<Fixed> ofText(const std::optional<QString>& text) {
        if (!text) return Fixed();
        return parse(*text);
    }
    static std::optional<Fixed> whole(std::int64_t value) {
        const auto units = decimal::rescale(value, 0, Scale);
        if (!units) return std::nullopt;
        return Fixed(*units);
    }

    constexpr std::int64_t units() const { return units_; }
    constexpr bool isZero() const { return units_ == 0; }
    friend constexpr auto operator<=>(const Fixed&, const Fixed&) = default;

    std::optional<Fixed> plus(Fixed other) const {
        std::int64_t out = 0;
        if (__builtin_add_overflow(units_, other.units_, &out)) return std::nullopt;
        return Fixed(out);
    }
    std::optional<Fixed> minus(Fixed other) const {
        std::int64_t out = 0;
        if (__builtin_sub_overflow(units_, other.units_, &out)) return std::nullopt;
        return Fixed(out);
    }
    template <int Other>
    std::optional<Fixed<Scale + Other>> times(Fixed<Other> other) const {
        std::int64_t out = 0;
        if (__builtin_mul_overflow(units_, other.units(), &out)) return std::nullopt;
        return Fixed<Scale + Other>::fromUnits(out);
    }
    // The same value in another scale: exact when gaining digits, rounded half away from zero
    // when dropping them.
    template <int Target>
    std::optional<Fixed<Target>> to() const {
        const auto units = decimal::rescale(units_, Scale, Target);
        if (!units) return std::nullopt;
        return Fixed<Target>::fromUnits(*units);
    }
    // `percent` % of this value, rounded once, half away from zero, to hundredths.
    template <int P>
    std::optional<Fixed<2>> percentShare(Fixed<P> percent) const {
        const auto units = decimal::rescale(__int128(units_) * percent.units(), Scale + P + 2, 2);
        if (!units) return std::nullopt;
        return Fixed<2>::fromUnits(*units);
    }
    std::optional<Fixed<2>> percentShare(std::int64_t percent) const { return percentShare(Fixed<0>::fromUnits(percent)); }

    // The Indonesian display form with `decimals` decimals, straight from the 64-bit value.
    QString text(int decimals) const { return decimal::text(units_, Scale, decimals); }
    // A quantity or unit price where no decimals are asked: a whole value with none, a value with
    // a fraction with two, so a fraction never vanishes from a line ("1.234,50", "3").
    QString figure() const { return text(units_ % decimal::tenTo(Scale) == 0 ? 0 : 2); }
    // The server's form, as the replies carry it ("1500000.50").
    QString plain() const { return decimal::plainText(units_, Scale); }

private:
    constexpr explicit Fixed(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

using Money = Fixed<2>;
using Quantity = Fixed<6>;

}  // namespace qb
