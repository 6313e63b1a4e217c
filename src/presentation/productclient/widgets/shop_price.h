#pragma once
// Prices of the shop pages: a money text from the server as a number, shown as "IDR 1.500.000".
#include <QString>

#include <optional>

namespace ShopPrice {
// Every ".00" removed, then read as a number; 0 when absent or unreadable.
double amountOf(const std::optional<QString>& text);
// "IDR " and the value in the Indonesian grouping without decimals.
QString idr(double value);
// The same for a whole amount, exact over the whole 64-bit range.
QString idrWhole(qint64 value);
}  // namespace ShopPrice
