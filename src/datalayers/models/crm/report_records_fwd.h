#pragma once
// The lead reply's engineer, picture and document records, declared for headers that only name
// them (the report host contract). Seen together with the full headers, a declaration that no
// longer matches fails the build.
#include <QString>
#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace shared {
template <class Tag, class MiddleName, class Otp> struct UserT;
template <class Tag, class User> struct EngineerT;
template <class Tag, class Detail> struct PictureT;
}  // namespace shared

namespace crm::lead_detail {
struct ReplyTag;
using Engineer = shared::EngineerT<ReplyTag, shared::UserT<ReplyTag, std::optional<QString>, nlohmann::ordered_json>>;
using Cover = shared::PictureT<ReplyTag, nlohmann::ordered_json>;
}  // namespace crm::lead_detail

namespace crm::lead_document { struct Datum; }
