#pragma once
// How the billing request records write themselves: `toMap` is the JSON object of the record's
// field table in its order (texts never set as null, reals always with a fraction part),
// `toJson` that object as compact UTF-8 text with letters outside ASCII unescaped. A real that is
// not finite cannot be sent: both give nothing, and the call that sends the record fails.
#include "platform/record.h"

#define FINANCE_REQUEST_BODY                 \
    std::optional<qb::Json> toMap() const;   \
    std::optional<QString> toJson() const;

namespace finance {

// The object of a request record's field table; nothing when a number in it is not finite.
std::optional<qb::Json> finiteBody(qb::Json body);
// Compact JSON text; nothing for nothing.
std::optional<QString> compactText(const std::optional<qb::Json>& body);

}  // namespace finance
