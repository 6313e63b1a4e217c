#pragma once
// Every money and quantity figure that the finance and the billing screens both show, written
// once so the two can never tell one invoice or contract two ways. The texts come from the
// replies as they are: a missing one counts 0, a present one that is no number is shown as
// received, and a figure worked out from it stays empty. Amounts shown without decimals are
// rounded once, half away from zero; quantities and unit prices keep a fraction with two.
#include "platform/money.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace moneyfigure {

using Text = std::optional<QString>;

// An amount in whole rupiah, "1.500.000".
QString whole(const Text& amount);
// "IDR " and the whole amount.
QString amount(const Text& amount);
// A quantity or unit price: "3", "1.234,50", "1.234,57" for "1234.567".
QString figure(const Text& value);
// The grey line under an invoice line or a maintenance item: "2 Pcs x IDR 150.000,50".
QString subLine(const Text& qty, const Text& unit, const Text& price);
// "IDR " and `percent` % of the sub-total; "IDR " alone when the sub-total is unreadable.
QString discount(const Text& subTotal, std::int64_t percent);
// "Remaining Amount to Pay": total − paid, or the excess and " (Overpaid)"; "IDR " alone when
// either is unreadable.
QString remaining(const Text& paid, const Text& total);

// The contract's PLN price. The finance page drops the decimals of a text holding ".00" when its
// fraction is zero ("1500.00" reads "1.500", "1444.005" "1.444,01"); the billing page always
// shows two.
enum class PlnDecimals { DropZeroCents, Two };
QString plnPrice(const Text& price, PlnDecimals decimals);
// p − p × d / 100 with two decimals, rounded only at the end; empty when p is unreadable.
QString plnTotalPrice(const Text& price, std::int64_t percent);
// The same for a price in the reply's form ("1000.50"); nothing when it is no number.
std::optional<QString> lessPercent(const QString& price, std::int64_t percent);
// A harvest row's estimate: kWh × price less the discount, rounded once to whole rupiah,
// "IDR 1.350.000"; "IDR " alone when the price or the harvest is unreadable. The harvest, a
// JSON number, counts at its shortest decimal form (1234.5674, not the binary 1234.567399...).
QString harvestEstimate(double harvestKwh, const Text& price, std::int64_t percent);

// An energy figure in kWh with two decimals, rounded once from its exact value: "1.234,50", and
// "1,01" for 1.005 ("kWh This Month", "On Going"). A double counts as above; one that is not
// finite or leaves 64 bits gives an empty text.
QString kwh(const qb::Quantity& value);
QString kwh(double value);

// A percentage as a whole number ("5%") or, with a fraction, two decimals ("2,50%"); nothing
// when the text is no number.
std::optional<QString> percent(const QString& value);

}  // namespace moneyfigure
