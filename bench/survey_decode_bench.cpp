// Decoding a large building-detail reply (2,000 survey pictures) and a large connection-list
// reply (500 connections with pictures, tariff and owning record), against parsing alone.
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/connection_list.h"
#include "survey_samples.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

using qb::Json;

QByteArray buildingDetail(int pictures) {
    Json reply = surveysamples::buildingDetail("101", "2011");
    Json& images = reply["data"]["images"];
    // Drops the sample's own pictures, so the reply holds exactly the requested number; the
    // reference edits the reply in place.
    images.clear();
    for (int i = 0; i < pictures; ++i) images.push_back(surveysamples::buildingPicture("101", "2011", i));
    return QByteArray::fromStdString(reply.dump());
}

QByteArray connectionList(int rows) {
    Json list = Json::array();
    for (int i = 0; i < rows; ++i) {
        Json row = surveysamples::connectionRow(QString::number(100 + i), 0);
        // Copies the row's own grid connection into its picture list, so the decoder has an entry
        // to read there in each row.
        row["image_connections"].push_back(row["grid_connection"]);
        list.push_back(std::move(row));
    }
    return QByteArray::fromStdString(
        surveysamples::envelope(surveysamples::page("lead/connection/index", std::move(list))).dump());
}

// Reply needs a static fromJson that takes the parsed JSON and returns something testable as true
// or false.
template <class Reply>
void measure(const char* name, const QByteArray& body) {
    std::size_t sink = 0;
    double parse = 1e18, decode = 1e18;
    // Interleaved, best of many, so a busy machine slows both sides alike.
    for (int round = 0; round < 40; ++round) {
        QElapsedTimer t;
        t.start();
        // The last argument turns exceptions off: a malformed body yields a discarded value
        // instead of throwing.
        auto j = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
        sink += j.size();
        parse = std::min(parse, double(t.nsecsElapsed()) / 1e6);
        t.restart();
        // Parsed afresh so the second time covers the whole path from bytes to records. The ratio
        // is therefore one plus the cost of the records: 10 ms alone against 15 ms gives 1.50.
        auto parsed = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
        auto reply = Reply::fromJson(parsed);
        // A failed decode doesn't stop the run; it only leaves the printed sink lower, by 40 if
        // every round fails.
        sink += reply ? 1 : 0;
        // Read before the JSON and the records go out of scope, so releasing them isn't timed.
        decode = std::min(decode, double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("%s\n  reply bytes: %lld\n  parse alone: %.2f ms\n  parse + records: %.2f ms\n  ratio: %.2f\n"
                "  (sink %zu)\n",
                name, static_cast<long long>(body.size()), parse, decode, decode / parse, sink);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    measure<crm::LeadBuildingDetailResponseModel>("building detail, 2000 pictures", buildingDetail(2000));
    measure<crm::ConnectionListResponseModel>("connection list, 500 connections", connectionList(500));
    return 0;
}
