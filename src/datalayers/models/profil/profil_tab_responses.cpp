/*
 * Defines fromJson and toJson for five reply structs by expanding one macro, each pair forwarding
 * to the qb templates. Every reply struct must already declare both methods in its header.
 */
#include "datalayers/models/profil/network_response_model.h"
#include "datalayers/models/profil/roles_request_profil_response_model.h"
#include "datalayers/models/profil/roles_request_response_model.h"
#include "datalayers/models/profil/skill_profil_response_model.h"
#include "datalayers/models/profil/skill_response_model.h"

// The readers and writers of the skill, role and network replies, instantiated once.
namespace profile {

// Scope is a namespace inside profile and Reply a struct in it, so the macro has to be expanded
// within namespace profile.
#define QB_PROFIL_REPLY(Scope, Reply)                                       \
    std::optional<Scope::Reply> Scope::Reply::fromJson(const qb::Json& j) { \
        return qb::fromJson<Scope::Reply>(j);                               \
    }                                                                       \
    qb::Json Scope::Reply::toJson() const { return qb::toJson(*this); }

// A new reply needs its header included above and one line here.
QB_PROFIL_REPLY(skill_profil, SkillProfilResponse)
QB_PROFIL_REPLY(skill, SkillResponse)
QB_PROFIL_REPLY(roles_request, RolesRequestResponse)
QB_PROFIL_REPLY(roles_request_profil, RolesProfilResponse)
QB_PROFIL_REPLY(network, NetworkResponse)

#undef QB_PROFIL_REPLY

}  // namespace profile
