/*
 * Reads decimal texts into 64-bit integers and writes them back without floating point, so no
 * amount picks up a binary rounding error. A text that is malformed or does not fit gives an empty
 * optional, not a near value. The functions in the decimal namespace count units of 10^-scale: at
 * scale 2, "1234.50" is 123450. Reading, rescaling and display work in 128 bits, and the first two
 * narrow the result at the end.
 */
#include "platform/money.h"

#include <QString>

namespace qb {

// For "-250.0" the value runs through -2, -25 and -250, the zero after the point is checked, and
// -250 is returned as it stands.
std::optional<std::int64_t> wholeAmount(QStringView text) {
    qsizetype i = 0;
    const bool sign = !text.isEmpty() && (text[0] == u'-' || text[0] == u'+');
    if (sign) i = 1;
    const bool minus = sign && text[0] == u'-';
    std::int64_t value = 0;
    qsizetype digits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        const int d = text[i].unicode() - u'0';
        // Accumulate negatively so the full range down to INT64_MIN fits.
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_sub_overflow(value, d, &value))
            return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size()) {
        // Both "12a" and "12." end here: only a point may follow the digits, and a digit must
        // follow the point.
        if (text[i] != u'.' || i + 1 == text.size()) return std::nullopt;
        for (++i; i < text.size(); ++i)
            if (text[i] != u'0') return std::nullopt;
    }
    if (minus) return value;
    // "9223372036854775808" accumulates to INT64_MIN, which has no positive counterpart in 64
    // bits, so negating it would overflow.
    if (value == INT64_MIN) return std::nullopt;
    return -value;
}

std::optional<std::int64_t> priceWithoutZeroCents(QStringView text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool zeroCents = text.mid(i, 3) == u".00" && (i + 3 == text.size() || !text[i + 3].isDigit());
        // The loop's own step skips the third character. In "250.00.00" the first ".00" is
        // followed by a point and the second by the end, so both go and "250" is left.
        if (zeroCents) i += 2;
        else kept += text[i];
    }
    return wholeAmount(kept);
}

std::optional<std::int64_t> checkedProduct(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) return std::nullopt;
    return out;
}

}  // namespace qb

namespace qb::decimal {

namespace {
// Exact up to n = 38, the largest power of ten a signed 128-bit integer holds.
__int128 powerOfTen(int n) {
    __int128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// A bare cast would drop the high bits without notice, so the range is checked first.
std::optional<std::int64_t> narrowed(__int128 v) {
    if (v > INT64_MAX || v < INT64_MIN) return std::nullopt;
    return std::int64_t(v);
}
}  // namespace

// "-12.5" at scale 2 is read as 12, then 125 with one decimal; the missing decimal is filled in to
// give 1250, and the sign comes last.
std::optional<std::int64_t> read(QStringView text, int scale) {
    qsizetype i = 0;
    const bool sign = !text.isEmpty() && (text[0] == u'-' || text[0] == u'+');
    const bool minus = sign && text[0] == u'-';
    if (sign) i = 1;
    // Accumulated in 128 bits and checked once: no digit string can wrap before the check, as
    // each step is bounded right after it.
    constexpr __int128 kLimit = __int128(INT64_MAX) + 1;
    // Holds the magnitude only. The limit is one above INT64_MAX so that INT64_MIN can be read;
    // narrowed() refuses the same magnitude without a minus.
    __int128 value = 0;
    qsizetype digits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > kLimit) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    int decimals = 0;
    if (i < text.size()) {
        if (text[i] != u'.' || i + 1 == text.size()) return std::nullopt;
        for (++i; i < text.size(); ++i) {
            if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
            const int d = text[i].unicode() - u'0';
            if (decimals < scale) {
                value = value * 10 + d;
                ++decimals;
                // Bounded before the scale is complete, so 128 bits always hold it.
                if (value > kLimit * powerOfTen(scale - decimals)) return std::nullopt;
            } else if (d != 0) {
                return std::nullopt;  // finer than the kind holds: never rounded
            }
        }
    }
    value *= powerOfTen(scale - decimals);
    return narrowed(minus ? -value : value);
}

std::optional<std::int64_t> rescale(__int128 units, int scale, int target) {
    if (target >= scale) {
        const __int128 factor = powerOfTen(target - scale);
        // Tested before multiplying, so the product cannot wrap even in 128 bits. The 1 makes up
        // for the truncated division, and narrowed() decides the borderline values.
        const __int128 bound = __int128(INT64_MAX) / factor + 1;
        if (units > bound || units < -bound) return std::nullopt;
        return narrowed(units * factor);
    }
    const __int128 divisor = powerOfTen(scale - target);
    __int128 q = units / divisor;
    const __int128 r = units % divisor;
    // Division truncates toward zero and the remainder keeps the sign, so magnitudes are compared.
    // From scale 2 to 1, -125 gives -12 with remainder -5, and becomes -13.
    if ((r < 0 ? -r : r) * 2 >= divisor) q += units < 0 ? -1 : 1;
    return narrowed(q);
}

QString text(std::int64_t units, int scale, int decimals) {
    if (decimals < 0) decimals = 0;
    // Rounded (or padded) in 128 bits, so no 64-bit value can overflow on the way.
    __int128 v = units;
    if (decimals < scale) {
        const __int128 divisor = powerOfTen(scale - decimals);
        __int128 q = v / divisor;
        const __int128 r = v % divisor;
        if ((r < 0 ? -r : r) * 2 >= divisor) q += v < 0 ? -1 : 1;
        v = q;
    } else {
        // A 64-bit value times 10^18 stays below 10^37 and fits. The count of decimals below has
        // the same cap.
        v *= powerOfTen(std::min(decimals - scale, 18));
    }
    const bool negative = v < 0;
    unsigned __int128 magnitude = negative ? (unsigned __int128)(-v) : (unsigned __int128)v;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    // The padding keeps a digit before the comma: 5 units at scale 2 become "005" and then "0,05".
    const int fraction = decimals > scale ? std::min(decimals, scale + 18) : decimals;
    while (digits.size() <= fraction) digits.prepend(u'0');
    QString whole = digits.left(digits.size() - fraction);
    // Working from the right keeps the remaining positions valid: "1234567" gets its points at 4
    // and then at 1.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, u'.');
    QString out = negative ? QStringLiteral("-") + whole : whole;
    if (fraction > 0) out += u',' + digits.right(fraction);
    return out;
}

// At scale 2, -5 units are padded to "005" and written as "-0.05".
QString plainText(std::int64_t units, int scale) {
    // The magnitude in unsigned 64 bits holds INT64_MIN's too.
    const std::uint64_t magnitude = units < 0 ? 0 - std::uint64_t(units) : std::uint64_t(units);
    QString digits = QString::number(qulonglong(magnitude));
    while (digits.size() <= scale) digits.prepend(u'0');
    QString out = units < 0 ? QStringLiteral("-") : QString();
    out += digits.left(digits.size() - scale);
    if (scale > 0) out += u'.' + digits.right(scale);
    return out;
}

}  // namespace qb::decimal
