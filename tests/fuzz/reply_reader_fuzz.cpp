// libFuzzer target of the reply reader: parse a body as the call frame does, read it as a few
// record types, write each back and read that again. Whatever reads once must read the same
// after its own write.
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/login/login_response.h"
#include "datalayers/models/login/version_app_response.h"
#include "datalayers/models/settingadmin/master_list_response.h"
#include "platform/record.h"

#include <cstdint>
#include <cstdlib>

namespace {
// Every kind of field a record may hold.
struct AllKinds {
    std::optional<QString> text;
    std::optional<qint64> integer;
    std::optional<int> small;
    std::optional<bool> flag;
    std::optional<double> real;
    std::optional<QDateTime> at;
    std::optional<QDate> day;
    qb::Any any;
    std::optional<PageMeta> meta;
    QList<PageLink> links;
    QList<QString> texts;
    static constexpr auto fields = std::tuple{
        qb::field("text", &AllKinds::text),   qb::field("integer", &AllKinds::integer), qb::field("small", &AllKinds::small),
        qb::field("flag", &AllKinds::flag),   qb::field("real", &AllKinds::real),       qb::field("at", &AllKinds::at),
        qb::field("day", &AllKinds::day),     qb::field("any", &AllKinds::any),         qb::field("meta", &AllKinds::meta),
        qb::field("links", &AllKinds::links), qb::field("texts", &AllKinds::texts)};
};

template <class R>
void roundTrip(const qb::Json& j) {
    auto first = qb::fromJson<R>(j);
    if (!first) return;
    const qb::Json written = qb::toJson(*first);
    auto second = qb::fromJson<R>(written);
    if (!second) std::abort();  // a written record that no longer reads
    if (qb::toJson(*second) != written) std::abort();
    // The text form reads back too, as the next reply would.
    const std::string text = written.dump(-1, ' ', false, qb::Json::error_handler_t::replace);
    if (!qb::fromJsonBytes<R>(QByteArray::fromStdString(text))) std::abort();
}

template <class R>
void roundTripWrapped(const qb::Json& j) {
    auto first = R::fromJson(j);
    if (!first) return;
    const qb::Json written = first->toJson();
    auto second = R::fromJson(written);
    if (!second || second->toJson() != written) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const qb::Json j = qb::parseJson(body);
    if (j.is_discarded() || !j.is_object()) return 0;
    roundTrip<AllKinds>(j);
    roundTrip<GlobalResponse>(j);
    roundTrip<login::VersionAppResponse>(j);
    roundTrip<login::LoginResponse>(j);
    roundTrip<PagedList<PageLink>>(j);
    roundTripWrapped<settingadmin::CostumerGroupResponseModel>(j);
    return 0;
}
