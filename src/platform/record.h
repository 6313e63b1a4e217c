#pragma once
// Reply records: plain structs that list their fields once as (JSON key, member) pairs. One
// generic reader and writer walks that table, so every record of the program follows the same
// rules: missing or null leaves a field absent (a list empty), a value of another JSON kind fails
// the whole reply, unknown keys are ignored, absent fields are written back as null.
#include <QDateTime>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace qb {

using Json = nlohmann::ordered_json;
// The "any" kind keeps whatever JSON value came, null included.
using Any = Json;

template <class R, class M>
struct Field {
    const char* key;
    M R::*member;
};

template <class R, class M>
constexpr Field<R, M> field(const char* key, M R::*member) {
    return {key, member};
}

// A key whose value is checked for its kind like any field but not kept, and not written back.
template <class T>
struct Checked {
    const char* key;
};

template <class T>
constexpr Checked<T> checked(const char* key) {
    return {key};
}

// How many boxed records may nest in one chain by default; a deeper chain fails the reply rather
// than the stack.
inline constexpr int kMaxBoxedDepth = 32;
// For a box whose only bound is the reply parser's nesting limit.
inline constexpr int kUnboundedBoxedDepth = std::numeric_limits<int>::max();

// An optional record of the record's own type (a message quoting a message). Copies deeply. A
// chain of more than MaxDepth boxes fails the reply.
template <class T, int MaxDepth = kMaxBoxedDepth>
class Boxed {
public:
    using element_type = T;
    static constexpr int maxDepth = MaxDepth;
    Boxed() = default;
    Boxed(const T& v) : p_(std::make_unique<T>(v)) {}
    Boxed(T&& v) : p_(std::make_unique<T>(std::move(v))) {}
    Boxed(const Boxed& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& o) {
        if (this != &o) p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;

    bool has_value() const { return bool(p_); }
    explicit operator bool() const { return has_value(); }
    const T& operator*() const { return *p_; }
    T& operator*() { return *p_; }
    const T* operator->() const { return p_.get(); }
    T* operator->() { return p_.get(); }
    void reset() { p_.reset(); }

private:
    std::unique_ptr<T> p_;
};

// A record is a struct with a `fields` table. It may also have `bool afterRead()`, run once its
// keys are read, to compute values of its own (a line total); false fails the whole reply.
template <class T>
concept Record = requires { T::fields; };

namespace detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<QList<T>> : std::true_type {};
template <class T> struct IsBoxed : std::false_type {};
template <class T, int D> struct IsBoxed<Boxed<T, D>> : std::true_type {};
template <class T> struct IsChecked : std::false_type {};
template <class T> struct IsChecked<Checked<T>> : std::true_type {};

// Depth of the boxed chain being read on this thread.
inline thread_local int boxedDepth = 0;

// Lenient ISO 8601: a date alone, or date and time separated by "T", "t" or a space, fractions
// of any length, and "Z", "z" or a signed offset. A text without zone is the machine's local
// time, or with `wallClock` its written fields as a UTC value (for display).
std::optional<QDateTime> parseIsoDateTime(std::string_view text, bool wallClock = false);
QString writeIsoDateTime(const QDateTime& dt);

inline QString toQString(const Json& j) {
    const auto& s = j.get_ref<const std::string&>();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

template <class T> bool readValue(const Json& j, T& out);
template <class R> bool readRecord(const Json& j, R& out);

// A value kind of its own reads and writes itself: `static bool readJson(const Json&, T&)` and
// `Json writeJson() const`.
template <class T>
concept SelfReading = requires(const Json& j, T& out, const T& v) {
    { T::readJson(j, out) } -> std::same_as<bool>;
    { v.writeJson() } -> std::same_as<Json>;
};

template <class T>
bool readScalar(const Json& j, T& out) {
    if constexpr (SelfReading<T>) {
        return T::readJson(j, out);
    } else if constexpr (std::is_same_v<T, QString>) {
        if (!j.is_string()) return false;
        out = toQString(j);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // An integer is a JSON number without fraction or exponent: 2.0 is no integer.
        // One that does not fit the field is of the wrong kind too (2^64-1 is never -1).
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > std::uint64_t(std::numeric_limits<T>::max())) return false;
            out = T(u);
        } else if (j.is_number_integer()) {
            const auto i = j.get<std::int64_t>();
            if (!std::in_range<T>(i)) return false;
            out = T(i);
        } else {
            return false;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        out = j.get<T>();
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        if (!j.is_string()) return false;
        auto dt = parseIsoDateTime(j.get_ref<const std::string&>());
        if (!dt) return false;
        out = *dt;
    } else if constexpr (std::is_same_v<T, QDate>) {
        // A calendar date: the date part of any ISO 8601 text the date-time reader accepts.
        if (!j.is_string()) return false;
        auto dt = parseIsoDateTime(j.get_ref<const std::string&>());
        if (!dt) return false;
        out = dt->date();
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) return false;
        return readRecord(j, out);
    } else {
        static_assert(sizeof(T) == 0, "unsupported record field type");
    }
    return true;
}

template <class T>
bool readValue(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, Json>) {
        out = j;
        return true;
    } else if constexpr (IsBoxed<T>::value) {
        out.reset();
        if (j.is_null()) return true;
        if (!j.is_object() || boxedDepth >= T::maxDepth) return false;
        ++boxedDepth;
        typename T::element_type v{};
        const bool ok = readRecord(j, v);
        --boxedDepth;
        if (!ok) return false;
        out = std::move(v);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type v{};
        if (!readScalar(j, v)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (IsList<T>::value) {
        out.clear();
        if (j.is_null()) return true;
        if (!j.is_array()) return false;
        out.reserve(qsizetype(j.size()));
        for (const auto& item : j) {
            typename T::value_type v{};
            if (!readScalar(item, v)) return false;
            out.push_back(std::move(v));
        }
        return true;
    } else {
        return readScalar(j, out);
    }
}

template <class R>
using Setter = bool (*)(R&, const Json&);

template <class T>
T checkedType(Checked<T>);

template <class R, std::size_t I>
bool setField(R& r, const Json& j) {
    constexpr auto f = std::get<I>(R::fields);
    if constexpr (IsChecked<std::decay_t<decltype(f)>>::value) {
        // Checked for its kind, then dropped. A list is read as a list (null or missing: empty).
        using T = std::decay_t<decltype(checkedType(f))>;
        if constexpr (std::is_same_v<T, QString>) {
            return j.is_null() || j.is_string();  // no text made only to be dropped
        } else {
            std::conditional_t<IsList<T>::value, T, std::optional<T>> v;
            return readValue(j, v);
        }
    } else {
        return readValue(j, r.*(f.member));
    }
}

template <class R, std::size_t... I>
constexpr auto makeSetters(std::index_sequence<I...>) {
    return std::array<Setter<R>, sizeof...(I)>{&setField<R, I>...};
}

// Key lookup built once per record type, so reading walks the object's keys once.
template <class R>
const std::unordered_map<std::string_view, std::size_t>& keyIndex() {
    static const auto index = [] {
        std::unordered_map<std::string_view, std::size_t> m;
        std::size_t i = 0;
        std::apply([&](const auto&... f) { ((m.emplace(f.key, i++)), ...); }, R::fields);
        return m;
    }();
    return index;
}

template <class R>
bool readRecord(const Json& j, R& out) {
    constexpr std::size_t n = std::tuple_size_v<std::decay_t<decltype(R::fields)>>;
    static constexpr auto setters = makeSetters<R>(std::make_index_sequence<n>{});
    const auto& index = keyIndex<R>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto hit = index.find(std::string_view(it.key()));
        if (hit == index.end()) continue;
        if (!setters[hit->second](out, it.value())) return false;
    }
    if constexpr (requires { { out.afterRead() } -> std::same_as<bool>; }) return out.afterRead();
    return true;
}

template <class T> Json writeValue(const T& v);

template <class R, class F>
void writeEntry(Json& o, const R& r, const F& f) {
    if constexpr (!IsChecked<F>::value) o[f.key] = writeValue(r.*(f.member));
}

template <class T>
Json writeScalar(const T& v) {
    if constexpr (SelfReading<T>) return v.writeJson();
    else if constexpr (std::is_same_v<T, QString>) return Json(v.toStdString());
    else if constexpr (std::is_same_v<T, QDateTime>) return Json(writeIsoDateTime(v).toStdString());
    else if constexpr (std::is_same_v<T, QDate>) return Json(v.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    else if constexpr (std::is_same_v<T, Json>) return v;
    else if constexpr (Record<T>) {
        Json o = Json::object();
        std::apply([&](const auto&... f) { (writeEntry(o, v, f), ...); }, T::fields);
        return o;
    } else return Json(v);
}

template <class T>
Json writeValue(const T& v) {
    if constexpr (std::is_same_v<T, Json>) return v;
    else if constexpr (IsOptional<T>::value || IsBoxed<T>::value) return v ? writeScalar(*v) : Json(nullptr);
    else if constexpr (IsList<T>::value) {
        Json a = Json::array();
        for (const auto& item : v) a.push_back(writeScalar(item));
        return a;
    } else return writeScalar(v);
}

}  // namespace detail

// The lenient ISO 8601 reading of date-time fields, for texts read outside records too.
using detail::parseIsoDateTime;

// Reads a record from a decoded JSON object; nothing when the value is no object or a field has
// the wrong kind.
template <Record R>
std::optional<R> fromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    R r{};
    if (!detail::readRecord(j, r)) return std::nullopt;
    return r;
}

// Deeper nesting than any real reply; a deeper one is unreadable, so nothing that walks a
// value recursively (copy, write, compare) can run out of stack.
inline constexpr int kMaxJsonDepth = 512;

// Parses a reply body; a discarded value for one that is no JSON or nests deeper than the limit.
Json parseJson(const QByteArray& body);

// Parses bytes and reads the record; nothing for a body that is not a JSON object.
template <Record R>
std::optional<R> fromJsonBytes(const QByteArray& body) {
    Json j = parseJson(body);
    if (j.is_discarded()) return std::nullopt;
    return fromJson<R>(j);
}

// Writes every field under its key in declared order; absent fields become null.
template <Record R>
Json toJson(const R& r) {
    return detail::writeScalar(r);
}

}  // namespace qb
