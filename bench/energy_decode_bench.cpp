// Decoding a month of 5-minute points (8,640 a series) of the source and enjoy reply and of the
// harvest reply into records, against parsing the same bytes alone.
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "datalayers/models/systemdata/chart_source_enjoy_model.h"
#include "decode_ratio.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// Also the count the checks in main expect in the decoded series, so a reply that loses points
// fails instead of looking fast.
constexpr int kPoints = 30 * 288;

std::string pointTime(int i) {
    char text[32];
    // Splits the index into day, hour and minute, with 288 points a day and 12 an hour. Point 300
    // is "2024-06-02 01:00", and the last, 8,639, is "2024-06-30 23:55", so the month is filled
    // exactly.
    std::snprintf(text, sizeof text, "2024-06-%02d %02d:%02d", 1 + i / 288, i % 288 / 12, i % 12 * 5);
    return text;
}

QByteArray sourceEnjoyMonth() {
    qb::Json enjoy = qb::Json::array(), source = qb::Json::array();
    for (int i = 0; i < kPoints; ++i) {
        // Rounded to three decimals, between 0 and 4, which keeps these numbers short in the text.
        // The halves and thirds below are not rounded again, so the source series also holds long
        // fractions.
        const double v = std::round(std::abs(std::sin(i * 0.01)) * 4000.0) / 1000.0;
        enjoy.push_back({{"dateTime", pointTime(i)}, {"energyMeterKwh", v}});
        source.push_back({{"dateTime", pointTime(i)}, {"importKwh", v / 2}, {"sunDirect", v / 3}});
    }
    return QByteArray::fromStdString(
        qb::Json{{"success", true},
                 {"message", {{"text", "ok"}}},
                 {"data", {{"header", {{"sumEnjoy", 1234.5}}}, {"chartEnjoy", enjoy},
                           {"headerSource", {{"import", 1}, {"sunDirect", 2}, {"genset", 0}, {"store", 3}}},
                           {"chartSource", source}}}}
            .dump());
}

// Unlike the enjoy series, the values are not rounded, so the parser mostly meets numbers written
// with many digits.
QByteArray harvestMonth() {
    qb::Json chart = qb::Json::array();
    for (int i = 0; i < kPoints; ++i)
        chart.push_back({{"dateTime", pointTime(i)}, {"harvestRatio", 3.9}, {"dataKwh", std::abs(std::cos(i * 0.01)) * 5}});
    return QByteArray::fromStdString(
        qb::Json{{"success", true}, {"data", {{"header", {{"harvest_ratio", 3.9}, {"sum_harvest", 4000.5}}}, {"chart", chart}}}}
            .dump());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Both results are stored before they are combined, so the harvest reply is measured even when
    // the first one fails.
    const bool source = measureDecode<systemdata::ChartSourceEnjoyResponse>(
        "source and enjoy, a month of 5-minute points", sourceEnjoyMonth(), 20, [](const auto& r) {
            // Runs on the decoded record in each round, after the clock has been read. `data` is
            // tested first because the series are reached through it.
            return r.data && r.data->chartEnjoy->size() == kPoints && r.data->chartSource->size() == kPoints;
        });
    const bool harvest = measureDecode<systemdata::ChartHarvestResponse>(
        "harvest, a month of 5-minute points", harvestMonth(), 20,
        [](const auto& r) { return r.data && r.data->chart.size() == kPoints; });
    // The exit code is 0 only when both replies decoded with full series.
    return source && harvest ? 0 : 1;
}
