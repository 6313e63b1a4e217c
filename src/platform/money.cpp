#include "platform/money.h"

#include <QString>

namespace qb {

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
        if (text[i] != u'.' || i + 1 == text.size()) return std::nullopt;
        for (++i; i < text.size(); ++i)
            if (text[i] != u'0') return std::nullopt;
    }
    if (minus) return value;
    if (value == INT64_MIN) return std::nullopt;
    return -value;
}

std::optional<std::int64_t> priceWithoutZeroCents(QStringView text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool zeroCents = text.mid(i, 3) == u".00" && (i + 3 == text.size() || !text[i + 3].isDigit());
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
