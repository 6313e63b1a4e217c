#pragma once
// The monitoring-site register of the fixed energy-data server: one record per site, and the
// plain reply of its add and update. The list comes as a bare array of records, without envelope.
// The stamps' keys are camel case, unlike the others: the server writes them so.
#include "platform/record.h"

namespace systemdata::site_list {

// The model names of a site's inverter and of its Chint equipment.
struct Model {
    std::optional<QString> inverter;
    std::optional<QString> chint;
    static constexpr auto fields =
        std::tuple{qb::field("inverter", &Model::inverter), qb::field("chint", &Model::chint)};
};

struct SettingListSystemDataResponse {
    std::optional<QString> projectId;
    std::optional<QString> projectName;
    std::optional<QString> dbName;
    std::optional<QString> startDate;  // "d/M/y": 5 January 2020 is "5/1/2020"
    std::optional<qint64> investment;  // rupiah
    std::optional<double> capacity;    // kWp; any JSON number
    std::optional<qint64> inverter;
    std::optional<qint64> chint;
    std::optional<Model> model;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    qb::Any deletedAt;
    static constexpr auto fields = std::tuple{
        qb::field("project_id", &SettingListSystemDataResponse::projectId),
        qb::field("project_name", &SettingListSystemDataResponse::projectName),
        qb::field("db_name", &SettingListSystemDataResponse::dbName),
        qb::field("start_date", &SettingListSystemDataResponse::startDate),
        qb::field("investment", &SettingListSystemDataResponse::investment),
        qb::field("capacity", &SettingListSystemDataResponse::capacity),
        qb::field("inverter", &SettingListSystemDataResponse::inverter),
        qb::field("chint", &SettingListSystemDataResponse::chint),
        qb::field("model", &SettingListSystemDataResponse::model),
        qb::field("createdAt", &SettingListSystemDataResponse::createdAt),
        qb::field("updatedAt", &SettingListSystemDataResponse::updatedAt),
        qb::field("deletedAt", &SettingListSystemDataResponse::deletedAt)};
};

// The reply of an add or an update.
struct ResponseMessageSystemData {
    std::optional<QString> message;
    static constexpr auto fields = std::tuple{qb::field("message", &ResponseMessageSystemData::message)};
};

}  // namespace systemdata::site_list

namespace systemdata {
using SettingListSystemDataResponse = site_list::SettingListSystemDataResponse;
using Model = site_list::Model;
using ResponseMessageSystemData = site_list::ResponseMessageSystemData;
}  // namespace systemdata
