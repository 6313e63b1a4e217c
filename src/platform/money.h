#pragma once
// Money and quantity texts of the replies ("250000.00", "3"): whole rupiah and whole units.
#include <QStringView>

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

}  // namespace qb
