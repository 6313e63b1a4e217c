#pragma once
// One reply's record carried into another record of the same keys (a bid's pictures into the
// lead's picture rows the screens hold), member by member through the two field tables, matched
// by key at compile time: no JSON between them. What a round trip through the writer and reader
// would give, given directly: a key the target lacks is dropped, one the source lacks stays
// absent, a value that becomes "any" is the value as written, and "any" read into a kind follows
// the reading rules. Kinds that no round trip could carry (a number into a text) do not compile.
#include "platform/record.h"

namespace qb {

namespace detail {

template <class R>
inline constexpr std::size_t kFieldCount = std::tuple_size_v<std::decay_t<decltype(R::fields)>>;

// The index of the member field of `R` under `key`; the field count when there is none.
template <class R, std::size_t... I>
constexpr std::size_t memberIndexOf(std::string_view key, std::index_sequence<I...>) {
    std::size_t found = sizeof...(I);
    (
        [&] {
            using F = std::decay_t<decltype(std::get<I>(R::fields))>;
            if constexpr (!IsChecked<F>::value)
                if (found == sizeof...(I) && std::string_view(std::get<I>(R::fields).key) == key) found = I;
        }(),
        ...);
    return found;
}

template <class To, class From>
bool recastValue(const From& from, To& to);

template <class To, class From, std::size_t I>
bool recastField(const From& from, To& to) {
    constexpr auto f = std::get<I>(To::fields);
    if constexpr (IsChecked<std::decay_t<decltype(f)>>::value) {
        return true;
    } else {
        constexpr std::size_t at =
            memberIndexOf<From>(std::string_view(f.key), std::make_index_sequence<kFieldCount<From>>{});
        if constexpr (at == kFieldCount<From>) {
            return true;  // the source has no such key: the member stays absent
        } else {
            return recastValue(from.*(std::get<at>(From::fields).member), to.*(f.member));
        }
    }
}

template <class To, class From, std::size_t... I>
bool recastFields(const From& from, To& to, std::index_sequence<I...>) {
    return (recastField<To, From, I>(from, to) && ...);
}

template <class To, class From>
bool recastScalar(const From& from, To& to) {
    if constexpr (std::is_same_v<To, From>) {
        to = from;
        return true;
    } else if constexpr (std::is_same_v<To, Json>) {
        to = writeScalar(from);
        return true;
    } else if constexpr (std::is_same_v<From, Json>) {
        return readScalar(from, to);
    } else if constexpr (Record<To> && Record<From>) {
        if (!recastFields(from, to, std::make_index_sequence<kFieldCount<To>>{})) return false;
        if constexpr (requires { { to.afterRead() } -> std::same_as<bool>; }) return to.afterRead();
        return true;
    } else {
        static_assert(sizeof(To) == 0, "no round trip carries this kind into that one");
    }
}

template <class To, class From>
bool recastValue(const From& from, To& to) {
    if constexpr (std::is_same_v<To, From>) {
        to = from;
        return true;
    } else if constexpr (std::is_same_v<To, Json>) {
        to = writeValue(from);
        return true;
    } else if constexpr (std::is_same_v<From, Json>) {
        return readValue(from, to);
    } else if constexpr (IsOptional<To>::value && IsOptional<From>::value) {
        to.reset();
        if (!from) return true;
        typename To::value_type v{};
        if (!recastScalar(*from, v)) return false;
        to = std::move(v);
        return true;
    } else if constexpr (IsList<To>::value && IsList<From>::value) {
        to.clear();
        to.reserve(from.size());
        for (const auto& item : from) {
            typename To::value_type v{};
            if (!recastScalar(item, v)) return false;
            to.push_back(std::move(v));
        }
        return true;
    } else {
        return recastScalar(from, to);
    }
}

}  // namespace detail

// `from` as a record of type `To`; nothing where a value does not read so (as the reader would).
template <Record To, Record From>
std::optional<To> recast(const From& from) {
    To to{};
    if (!detail::recastScalar(from, to)) return std::nullopt;
    return to;
}

// Every item of `all` as a `To`; an item that does not read so is left out.
template <Record To, class From>
QList<To> recastList(const QList<From>& all) {
    if constexpr (std::is_same_v<To, From>) {
        return all;
    } else {
        QList<To> out;
        out.reserve(all.size());
        for (const auto& item : all)
            if (auto converted = recast<To>(item)) out.append(std::move(*converted));
        return out;
    }
}

}  // namespace qb
