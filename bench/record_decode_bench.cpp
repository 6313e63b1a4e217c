// Decoding a 1,000-row lead-list reply into records, against parsing the same bytes alone.
#include "datalayers/models/global/paged_list.h"
#include "platform/record.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {
struct BenchContact {
    std::optional<QString> id, name, email, phone;
    // Pairs each JSON key with the member it fills. A member added above also needs an entry here
    // to be mapped.
    static constexpr auto fields = std::tuple{qb::field("id", &BenchContact::id), qb::field("name", &BenchContact::name),
                                              qb::field("email", &BenchContact::email), qb::field("phone", &BenchContact::phone)};
};
// Mixes text, integers, timestamps, a nested record, a list of records and a free-form value, so
// the measured cost covers more than copying strings. Amounts such as "125000000.00" stay text, as
// the reply sends them.
struct BenchLead {
    std::optional<QString> id, leadNo, clientName, status, statusSub, category, type, electricalUse, desc,
        estimatedMonthlyBill, priceTotal, deposit, roi, address, city, province;
    std::optional<qint64> priority, progress;
    // The reply's timestamps carry six fraction digits, while QDateTime stores milliseconds.
    std::optional<QDateTime> createdAt, updatedAt;
    std::optional<BenchContact> contact;
    QList<BenchContact> surveyors;
    // Receives the small object with years and rate, for which no record type is declared.
    qb::Any flexilease;
    static constexpr auto fields = std::tuple{
        qb::field("id", &BenchLead::id), qb::field("lead_no", &BenchLead::leadNo),
        qb::field("client_name", &BenchLead::clientName), qb::field("status", &BenchLead::status),
        qb::field("status_sub", &BenchLead::statusSub), qb::field("category", &BenchLead::category),
        qb::field("type", &BenchLead::type), qb::field("electrical_use", &BenchLead::electricalUse),
        qb::field("desc", &BenchLead::desc), qb::field("estimated_monthly_bill", &BenchLead::estimatedMonthlyBill),
        qb::field("price_total", &BenchLead::priceTotal), qb::field("deposit", &BenchLead::deposit),
        qb::field("roi", &BenchLead::roi), qb::field("address", &BenchLead::address), qb::field("city", &BenchLead::city),
        qb::field("province", &BenchLead::province), qb::field("priority", &BenchLead::priority),
        qb::field("progress", &BenchLead::progress), qb::field("created_at", &BenchLead::createdAt),
        qb::field("updated_at", &BenchLead::updatedAt), qb::field("contact", &BenchLead::contact),
        qb::field("surveyors", &BenchLead::surveyors), qb::field("flexilease", &BenchLead::flexilease)};
};
using BenchReply = Envelope<PagedList<BenchLead>>;

// Builds the whole reply, envelope and page included. Row 4 gets lead_no "LD-2024-4" and priority
// 1. Each row also carries the key unknown_extra, which has no entry in BenchLead's fields.
QByteArray makeReply(int rows) {
    qb::Json data = qb::Json::array();
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        // Used three times in the row, once as the contact and twice as a surveyor, so 1,000 rows
        // hold 3,000 contact records.
        qb::Json contact = {{"id", "c" + n}, {"name", "Budi Santoso " + n}, {"email", "budi" + n + "@example.co.id"}, {"phone", "+62812000" + n}};
        data.push_back({{"id", n}, {"lead_no", "LD-2024-" + n}, {"client_name", "PT Surya Abadi " + n}, {"status", "Lead"},
                        {"status_sub", "Survey"}, {"category", "Residential"}, {"type", "On Grid"}, {"electrical_use", "4400"},
                        {"desc", "Rooftop installation on a two-storey house, south-facing roof."},
                        {"estimated_monthly_bill", "1500000.00"}, {"price_total", "125000000.00"}, {"deposit", "25000000.00"},
                        {"roi", "6.5"}, {"address", "Jl. Merdeka No. " + n}, {"city", "Bandung"}, {"province", "Jawa Barat"},
                        {"priority", i % 3}, {"progress", 10}, {"created_at", "2024-05-01T08:30:00.000000Z"},
                        {"updated_at", "2024-05-02T09:45:10.123456Z"}, {"contact", contact}, {"surveyors", {contact, contact}},
                        {"flexilease", {{"years", 10}, {"rate", 0.5}}}, {"unknown_extra", "ignored"}});
    }
    // The total agrees with the 20 pages stated: 1,000 rows a page gives 20,000. The empty links
    // list is spelled out as an array because bare braces would make a null.
    qb::Json meta = {{"current_page", 1}, {"from", 1}, {"last_page", 20}, {"links", qb::Json::array()}, {"path", "https://x/api/v1/lead/index"},
                     {"per_page", rows}, {"to", rows}, {"total", rows * 20}};
    qb::Json reply = {{"status", true}, {"message", "OK"},
                      {"data", {{"data", data}, {"links", {{"first", "a"}, {"last", "b"}, {"prev", nullptr}, {"next", "c"}}}, {"meta", meta}}}};
    return QByteArray::fromStdString(reply.dump());
}

// Returns the shortest of the runs in milliseconds; with zero runs it would return the starting
// 1e18.
template <class F>
double bestOf(int runs, F&& f) {
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray body = makeReply(1000);
    std::size_t sink = 0;
    // Interleaved, best of many, so a busy machine slows both sides alike.
    double parse = 1e18, decode = 1e18;
    for (int round = 0; round < 60; ++round) {
        // One run per call, so parsing and decoding alternate within each round and the minimum
        // over 60 rounds is kept out here.
        parse = std::min(parse, bestOf(1, [&] {
            // The last two arguments mean no callback and no exceptions: malformed bytes give a
            // discarded value instead of a throw.
            auto j = qb::Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
            sink += j.size();
        }));
        // Starts from the raw bytes again, so this time includes a parse; only the difference from
        // the bare parse belongs to the records.
        decode = std::min(decode, bestOf(1, [&] {
            auto r = qb::fromJsonBytes<BenchReply>(body);
            sink += r ? r->data->data.size() : 0;
        }));
    }
    // With 10 ms for parsing and 13 ms for both, the layer adds 30.0 %. The sink gains 3 top-level
    // members and 1,000 rows a round, so it ends at 60180; 180 would mean that no reply decoded.
    std::printf("reply bytes: %lld\nparse alone: %.2f ms\nparse + records: %.2f ms\nrecord layer adds: %.1f %%\n(sink %zu)\n",
                static_cast<long long>(body.size()), parse, decode, (decode / parse - 1.0) * 100.0, sink);
    return 0;
}
