/*
 * Models a power frame as a tree: the frame holds status, grid, panel and total readings, and the
 * measured values end in the same value-and-unit record. Since the levels are optional one by one,
 * a reader must test each step down. For a phase voltage that means `grid`, then `u`, then
 * `voltage`, then `value`.
 */
#pragma once
// One frame of a site's live power websocket. Every member is optional.
#include "platform/record.h"

namespace systemdata::power_detail {

// One reading: a decimal number written as text, and its unit.
struct Daily {
    // Needs converting before arithmetic, and its unit must be read with it: "1.5" in "kW" is more
    // than "900" in "W".
    std::optional<QString> value;
    std::optional<QString> unit;
    static constexpr auto fields = std::tuple{qb::field("value", &Daily::value), qb::field("unit", &Daily::unit)};
};

// One grid phase.
struct U {
    std::optional<Daily> voltage;
    std::optional<Daily> current;
    static constexpr auto fields = std::tuple{qb::field("voltage", &U::voltage), qb::field("current", &U::current)};
};

struct Grid {
    std::optional<Daily> power;
    // The three phases share one record type. Their JSON keys are the capitals U, V and W, unlike
    // the lower-case member names.
    std::optional<U> u;
    std::optional<U> v;
    std::optional<U> w;
    static constexpr auto fields = std::tuple{qb::field("power", &Grid::power), qb::field("U", &Grid::u),
                                              qb::field("V", &Grid::v), qb::field("W", &Grid::w)};
};

// Has the phase's voltage and current plus a power reading; the frame's `pvInputTotalPower` is a
// separate key, not derived from these.
struct Pv {
    std::optional<Daily> voltage;
    std::optional<Daily> current;
    std::optional<Daily> power;
    static constexpr auto fields = std::tuple{
        qb::field("voltage", &Pv::voltage), qb::field("current", &Pv::current), qb::field("power", &Pv::power)};
};

// `inverter` "0" is an inactive inverter; `online` is 1 when the site is online, 0 when not.
struct Status {
    // Compare the text itself: an inactive inverter is a present "0", so testing only for presence
    // would take it for active.
    std::optional<QString> inverter;
    qb::Any online;
    static constexpr auto fields =
        std::tuple{qb::field("inverter", &Status::inverter), qb::field("online", &Status::online)};
};

struct PowerDetailResponseModel {
    std::optional<QString> projectId;
    std::optional<QString> projectName;
    // A plain number without a unit beside it, unlike the readings below, which are Daily records.
    std::optional<double> capacity;
    std::optional<Status> status;
    std::optional<QString> ts;  // ISO 8601, shown as sent
    std::optional<Grid> grid;
    std::optional<Daily> daily;
    std::optional<Daily> pvInputTotalPower;
    std::optional<Daily> onGridActivePower;
    std::optional<Pv> pv;
    static constexpr auto fields = std::tuple{
        qb::field("project_id", &PowerDetailResponseModel::projectId),
        qb::field("project_name", &PowerDetailResponseModel::projectName),
        qb::field("capacity", &PowerDetailResponseModel::capacity),
        qb::field("status", &PowerDetailResponseModel::status),
        qb::field("ts", &PowerDetailResponseModel::ts),
        qb::field("grid", &PowerDetailResponseModel::grid),
        qb::field("daily", &PowerDetailResponseModel::daily),
        qb::field("pv_input_total_power", &PowerDetailResponseModel::pvInputTotalPower),
        qb::field("on_grid_active_power", &PowerDetailResponseModel::onGridActivePower),
        qb::field("pv", &PowerDetailResponseModel::pv)};
};

}  // namespace systemdata::power_detail

namespace systemdata {
using PowerDetailResponseModel = power_detail::PowerDetailResponseModel;
}  // namespace systemdata
