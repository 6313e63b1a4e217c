/*
 * Maps the energy totals of a site onto typed members through a table of JSON keys. The outer
 * reply wraps those totals beside a `success` flag. Both the block of totals and the values in it
 * are optional, so check `data` first and then the value itself.
 */
#pragma once
// The totals of a site for a period: capacity, harvest and savings.
#include "platform/record_required.h"

namespace systemdata {

struct DetailSysdat {
    std::optional<double> capacity;           // kWp
    std::optional<QString> activeSince;       // "dd/MM/yyyy"
    std::optional<double> todayHarvestEnergy;  // kWh
    std::optional<double> totalHarvestEnergy;  // kWh to date
    std::optional<double> plnPrice;           // rupiah per kWh
    std::optional<double> savingToday;        // of the asked period, rupiah
    std::optional<double> savingSinceSystemActivation;
    static constexpr auto fields = std::tuple{
        qb::field("capacity", &DetailSysdat::capacity),
        qb::field("activeSince", &DetailSysdat::activeSince),
        qb::field("todayHarvestEnergy", &DetailSysdat::todayHarvestEnergy),
        qb::field("totalHarvestEnergy", &DetailSysdat::totalHarvestEnergy),
        qb::field("plnPrice", &DetailSysdat::plnPrice),
        qb::field("savingToday", &DetailSysdat::savingToday),
        qb::field("savingSinceSystemActivation", &DetailSysdat::savingSinceSystemActivation)};
    // Passes four of the seven values to the presence check: the harvest to date, the price and
    // both savings. `capacity`, `activeSince` and `todayHarvestEnergy` are left out, so an empty
    // one does not change the result.
    bool afterRead() const {
        return qb::allPresent(totalHarvestEnergy, plnPrice, savingToday, savingSinceSystemActivation);
    }
};

struct SystemDataDetailsResponse {
    std::optional<bool> success;
    std::optional<DetailSysdat> data;
    static constexpr auto fields = std::tuple{qb::field("success", &SystemDataDetailsResponse::success),
                                              qb::field("data", &SystemDataDetailsResponse::data)};
};

}  // namespace systemdata
