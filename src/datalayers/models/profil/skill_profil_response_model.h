#pragma once
// The signed-in user's own skills.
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

struct Skill {
    OptText id;
    OptText name;
    OptText desc;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    std::optional<Pivot> pivot;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Skill::id),
                   qb::field("name", &Skill::name),
                   qb::field("desc", &Skill::desc),
                   qb::field("created_by", &Skill::createdBy),
                   qb::field("updated_by", &Skill::updatedBy),
                   qb::field("created_at", &Skill::createdAt),
                   qb::field("updated_at", &Skill::updatedAt),
                   qb::field("pivot", &Skill::pivot)};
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
