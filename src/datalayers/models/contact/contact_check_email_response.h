#pragma once
// The users found by an e-mail look-up, each with its roles and the account above it.
#include "datalayers/models/contact/contact_shapes.h"
#include "datalayers/models/global/paged_list.h"

namespace contact::contact_email_check {

// The user-to-role link.
struct PurplePivot {
    OptText userId;
    OptText roleId;
    static constexpr auto fields = std::tuple{
        qb::field("user_id", &PurplePivot::userId),
        qb::field("role_id", &PurplePivot::roleId)};
};

// The role-to-role link; `role__id` (two underscores) is a key of its own.
struct FluffyPivot {
    OptText roleId;
    OptText roleRoleId;
    static constexpr auto fields = std::tuple{
        qb::field("role_id", &FluffyPivot::roleId),
        qb::field("role__id", &FluffyPivot::roleRoleId)};
};

// A role inside a role.
struct RoleRole {
    OptText id;
    OptText name;
    OptText status;
    OptText desc;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText groupId;
    std::optional<FluffyPivot> pivot;
    static constexpr auto fields = std::tuple{
        qb::field("id", &RoleRole::id),
        qb::field("name", &RoleRole::name),
        qb::field("status", &RoleRole::status),
        qb::field("desc", &RoleRole::desc),
        qb::field("created_by", &RoleRole::createdBy),
        qb::field("updated_by", &RoleRole::updatedBy),
        qb::field("created_at", &RoleRole::createdAt),
        qb::field("updated_at", &RoleRole::updatedAt),
        qb::field("group_id", &RoleRole::groupId),
        qb::field("pivot", &RoleRole::pivot)};
};

// A role of the found user.
struct DatumRole {
    OptText id;
    OptText name;
    OptText status;
    qb::Any desc;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText groupId;
    std::optional<PurplePivot> pivot;
    QList<RoleRole> roles;
    static constexpr auto fields = std::tuple{
        qb::field("id", &DatumRole::id),
        qb::field("name", &DatumRole::name),
        qb::field("status", &DatumRole::status),
        qb::field("desc", &DatumRole::desc),
        qb::field("created_by", &DatumRole::createdBy),
        qb::field("updated_by", &DatumRole::updatedBy),
        qb::field("created_at", &DatumRole::createdAt),
        qb::field("updated_at", &DatumRole::updatedAt),
        qb::field("group_id", &DatumRole::groupId),
        qb::field("pivot", &DatumRole::pivot),
        qb::field("roles", &DatumRole::roles)};
};

// The account above a found user.
struct Upline : LooseUser {};

// A found user: the user keys, then its roles, upline and downlines.
struct Datum : FoundUser {
    QList<DatumRole> roles;
    std::optional<Upline> upline;
    QList<qb::Any> downlines;
    static constexpr auto fields = std::tuple_cat(
        FoundUser::fields, std::tuple{qb::field("roles", &Datum::roles), qb::field("upline", &Datum::upline),
                                      qb::field("downlines", &Datum::downlines)});
};

using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;
using Data = PagedList<Datum>;

struct ContactCheckEmailResponse : Envelope<Data> {};

}  // namespace contact::contact_email_check

namespace contact {
using ContactCheckEmailResponse = contact_email_check::ContactCheckEmailResponse;
}  // namespace contact
