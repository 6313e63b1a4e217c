// libFuzzer target of the lenient ISO 8601 reader: any text either fails or gives a valid value
// whose written form reads back as the same moment, in the local zone and as a wall clock.
#include "platform/record.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool wallClock : {false, true}) {
        const auto dt = qb::parseIsoDateTime(text, wallClock);
        if (!dt) continue;
        if (!dt->isValid()) std::abort();
        const QByteArray written = qb::detail::writeIsoDateTime(*dt).toUtf8();
        const auto again = qb::parseIsoDateTime(std::string_view(written.constData(), std::size_t(written.size())), wallClock);
        if (!again || !again->isValid() || again->toMSecsSinceEpoch() != dt->toMSecsSinceEpoch()) std::abort();
    }
    return 0;
}
