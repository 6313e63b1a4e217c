#pragma once
// The signed-in user's own skills.
#include "datalayers/models/profil/skill_response_model.h"
#include "platform/record.h"

namespace profile::skill_profil {

using OptText = std::optional<QString>;

// The link of a skill to its user.
struct Pivot {
    OptText userId;
    OptText skillId;
    static constexpr auto fields =
        std::tuple{qb::field("user_id", &Pivot::userId), qb::field("skill_id", &Pivot::skillId)};
};

// An own skill: the catalogue entry's keys, then its link to the user.
struct Skill : skill::SkillData {
    std::optional<Pivot> pivot;
    static constexpr auto fields =
        std::tuple_cat(skill::SkillData::fields, std::tuple{qb::field("pivot", &Skill::pivot)});
};

struct SkillProfilResponse {
    std::optional<bool> status;
    OptText message;
    QList<Skill> data;
    static constexpr auto fields = std::tuple{qb::field("status", &SkillProfilResponse::status),
                                              qb::field("message", &SkillProfilResponse::message),
                                              qb::field("data", &SkillProfilResponse::data)};
    static std::optional<SkillProfilResponse> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace profile::skill_profil

namespace profile {
using SkillProfilResponse = skill_profil::SkillProfilResponse;
using Skill = skill_profil::Skill;
}  // namespace profile
