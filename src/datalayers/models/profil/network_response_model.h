/*
 * Maps a tree of users onto one struct that contains a list of itself, so a single `fields` tuple
 * describes every level. The reply wraps the root user, and its afterRead hook decides whether
 * what was read can be used.
 */
#pragma once
// The signed-in user's node with its downlines, to any depth.
#include "platform/record.h"

namespace profile::network {

using OptText = std::optional<QString>;

struct Network {
    OptText id;
    OptText name;
    OptText email;
    OptText phone;
    OptText picture;
    OptText userId;
    // The recursion ends at a user whose list is empty. Code that walks the tree should not assume
    // a fixed depth.
    QList<Network> downlines;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Network::id),           qb::field("name", &Network::name),
                   qb::field("email", &Network::email),     qb::field("phone", &Network::phone),
                   qb::field("picture", &Network::picture), qb::field("user_id", &Network::userId),
                   qb::field("downlines", &Network::downlines)};
};

// `data` must be an object: a reply without it is unreadable.
struct NetworkResponse {
    std::optional<bool> status;
    OptText message;
    std::optional<Network> data;
    static constexpr auto fields = std::tuple{qb::field("status", &NetworkResponse::status),
                                              qb::field("message", &NetworkResponse::message),
                                              qb::field("data", &NetworkResponse::data)};
    // Looks only at presence: a reply with status false passes if it has `data`, and so does a
    // root user whose own values are all unset.
    bool afterRead() const { return data.has_value(); }
    static std::optional<NetworkResponse> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace profile::network

namespace profile {
using NetworkResponse = network::NetworkResponse;
using Network = network::Network;
}  // namespace profile
