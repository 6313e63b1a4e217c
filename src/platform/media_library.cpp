#include "platform/media_library.h"

#include <clocale>
#include <mpv/client.h>

namespace qb {

bool initialiseMediaLibrary() {
    // libmpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    return mpv_client_api_version() >= MPV_MAKE_VERSION(1, 0);
}

}  // namespace qb
