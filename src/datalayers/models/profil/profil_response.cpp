#include "datalayers/models/profil/profil_response.h"

namespace profile {

// The reader of the whole profile tree is instantiated here once.
std::optional<ProfilResponse> ProfilResponse::fromJson(const qb::Json& j) {
    return qb::fromJson<ProfilResponse>(j);
}

qb::Json ProfilResponse::toJson() const {
    return qb::toJson(*this);
}

}  // namespace profile
