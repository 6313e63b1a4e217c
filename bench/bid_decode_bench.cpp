// Decoding a 50-row bid list and a large bid detail into records, against parsing the same bytes
// alone.
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/bid/bid_list_response.h"
#include "sample/bid_project_sample.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Builds two large JSON replies from the samples and times two ways of reading them: parsing
// alone, and decoding into records, which starts from the same bytes and so includes a parse.
// measure runs both in turn and keeps the best time of each, so the gap between them is the cost
// of the record layer.
QByteArray bidList50() {
    qb::Json reply = sample::bidList("");
    qb::Json rows = reply["data"]["data"];
    qb::Json many = qb::Json::array();
    for (int i = 0; i < 50; ++i) {
        // Cycles through the sample rows as copies, so the sample must have at least one. With
        // three rows, i = 4 copies row 1 and names it b-1004.
        qb::Json row = rows[size_t(i) % rows.size()];
        row["id"] = "b-" + std::to_string(1000 + i);
        many.push_back(std::move(row));
    }
    reply["data"]["data"] = std::move(many);
    return QByteArray::fromStdString(reply.dump());
}

// One bid with 400 cost lines, 300 survey pictures and 100 history entries.
QByteArray largeBidDetail() {
    qb::Json reply = sample::bidDetail("b-105");
    qb::Json& bid = reply["data"];
    // These are copies, taken before the arrays below are emptied; references would lose their
    // elements.
    const qb::Json cost = bid["costs"][0], picture = bid["image_surveys"][0], history = bid["histories"][0];
    bid["costs"] = qb::Json::array();
    bid["image_surveys"] = qb::Json::array();
    bid["histories"] = qb::Json::array();
    for (int i = 0; i < 400; ++i) bid["costs"].push_back(cost);
    for (int i = 0; i < 300; ++i) bid["image_surveys"].push_back(picture);
    for (int i = 0; i < 100; ++i) bid["histories"].push_back(history);
    return QByteArray::fromStdString(reply.dump());
}

template <class R>
void measure(const char* what, const QByteArray& body) {
    std::size_t sink = 0;
    double parse = 1e18, decode = 1e18;
    // Interleaved, best of many, so a busy machine slows both sides alike.
    for (int round = 0; round < 60; ++round) {
        QElapsedTimer t;
        t.start();
        // The last argument turns exceptions off, so bad input gives a discarded value instead of
        // a throw.
        auto j = qb::Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
        sink += j.size();
        parse = std::min(parse, double(t.nsecsElapsed()) / 1e6);
        t.restart();
        auto r = qb::fromJsonBytes<R>(body);
        sink += r ? 1 : 0;
        decode = std::min(decode, double(t.nsecsElapsed()) / 1e6);
        if (!r) {
            std::printf("%s: decoding failed\n", what);
            return;
        }
    }
    // With a parse of 2 ms and a decode of 3 ms, records add (3 / 2 - 1) * 100 = 50 %. Printing
    // sink keeps the timed results in use.
    std::printf("%s (%.0f kB): parse %.2f ms, parse + records %.2f ms, records add %.0f %% (%zu)\n", what,
                body.size() / 1024.0, parse, decode, (decode / parse - 1.0) * 100.0, sink % 10);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    measure<bid::BidListResponse>("50-row bid list", bidList50());
    measure<bid::BidDetailResponseModel>("large bid detail", largeBidDetail());
    return 0;
}
