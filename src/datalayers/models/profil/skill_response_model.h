/*
 * Maps a page of skills onto structs and back: the reply wraps a data object, which holds the
 * entries together with the links and counters of the page. Each struct describes itself to qb
 * through its `fields` tuple. SkillData also serves outside this reply, as the base of the user's
 * own skills, so changes to it reach further than the catalogue.
 */
#pragma once
// The skill catalogue (first page) and the reply of the own-skill update, which has the same shape.
#include "datalayers/models/global/paged_list.h"
#include "platform/record.h"

namespace profile::skill {

using OptText = std::optional<QString>;
using OptInt = std::optional<qint64>;

// skill_profil::Skill derives from this struct and joins these `fields` with its own `pivot`. A
// key added here therefore appears in the own-skill reply too.
struct SkillData {
    OptText id;
    OptText name;
    OptText desc;
    OptText createdBy;
    // Untyped, while `createdBy` is text; the two cannot be handled alike without a conversion.
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields =
        std::tuple{qb::field("id", &SkillData::id),
                   qb::field("name", &SkillData::name),
                   qb::field("desc", &SkillData::desc),
                   qb::field("created_by", &SkillData::createdBy),
                   qb::field("updated_by", &SkillData::updatedBy),
                   qb::field("created_at", &SkillData::createdAt),
                   qb::field("updated_at", &SkillData::updatedAt)};
};

// A page button of the catalogue; its `url` is taken as it comes.
struct Links1 {
    qb::Any url;
    OptText label;
    std::optional<bool> active;
    static constexpr auto fields = std::tuple{qb::field("url", &Links1::url), qb::field("label", &Links1::label),
                                              qb::field("active", &Links1::active)};
};

struct Meta {
    // Each counter is optional, so an unset value must be told apart from 0 before any page
    // arithmetic.
    OptInt currentPage;
    OptInt from;
    OptInt lastPage;
    // The page buttons, a list of Links1. They are distinct from Data::links, which is a single
    // PageLinks record.
    QList<Links1> links;
    OptText path;
    OptInt perPage;
    OptInt to;
    OptInt total;
    static constexpr auto fields =
        std::tuple{qb::field("current_page", &Meta::currentPage), qb::field("from", &Meta::from),
                   qb::field("last_page", &Meta::lastPage),       qb::field("links", &Meta::links),
                   qb::field("path", &Meta::path),                qb::field("per_page", &Meta::perPage),
                   qb::field("to", &Meta::to),                    qb::field("total", &Meta::total)};
};

struct Data {
    // The entries sit one level below the reply: response, then `data`, then this `data`. An empty
    // list is a valid value and needs no check before looping.
    QList<SkillData> data;
    std::optional<PageLinks> links;
    std::optional<Meta> meta;
    static constexpr auto fields = std::tuple{qb::field("data", &Data::data), qb::field("links", &Data::links),
                                              qb::field("meta", &Data::meta)};
};

struct SkillResponse {
    std::optional<bool> status;
    OptText message;
    // Unset when the reply holds no data object, so test it before reading the entries.
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{qb::field("status", &SkillResponse::status),
                                              qb::field("message", &SkillResponse::message),
                                              qb::field("data", &SkillResponse::data)};
    static std::optional<SkillResponse> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace profile::skill

namespace profile {
using SkillResponse = skill::SkillResponse;
using SkillData = skill::SkillData;
}  // namespace profile
