#pragma once
// The REST client of the settings' reference tables: a page of rows, an add, an update and a
// delete per table (contact types have no update), and the read of one commission rate. Every
// operation gives the reply (the caller judges its `status`) or nothing when the call failed.
#include "datalayers/models/finance/response/bank_account_list_response_model.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/settingadmin/master_list_response.h"
#include "datalayers/models/settingadmin/reference_table_responses.h"
#include "datalayers/models/systemdata/setting_list_system_data_response.h"
#include "datalayers/service/local/cache_manager.h"
#include "platform/call_frame.h"

#include <QCoroTask>

class SettingAdminService : public CacheManager {
public:
    // The site calls go to the fixed energy-data server, read from the settings when not given.
    explicit SettingAdminService(QString urlApps, QString urlSystemDataLive = QString());

    const QString urlApps;
    const QString urlSystemDataLive;

    template <class R>
    using Reply = QCoro::Task<std::optional<R>>;
    using Done = Reply<GlobalResponse>;
    using Text = const QString&;

    // A table of the back end: its path segment and whether its delete is a GET.
    struct Table {
        const char* segment;
        bool deleteByGet;
    };
    static constexpr Table kRate{"rate", false};
    static constexpr Table kGroup{"group", true};
    static constexpr Table kCategory{"category", true};
    static constexpr Table kType{"type", true};
    static constexpr Table kSystemType{"system_type", true};
    static constexpr Table kSkill{"skill", false};
    static constexpr Table kLink{"link", false};
    static constexpr Table kFlexileaseRate{"flexilease_rate", false};
    static constexpr Table kBankAccount{"bank_account", false};
    static constexpr Table kCommissionRate{"commission_rate", false};

    // Tariff groups; the adds and updates are silent on a failed call.
    Reply<settingadmin::RateplnReponseModel> fetchListRatePLN(int page) const;
    Done fetchAddRatePLN(Text rateGroup, Text powerLimit, Text electricalCharges, Text powerLimitMin,
                         Text powerLimitMinUom, Text powerLimitMax, Text powerLimitMaxUom, Text powerLimitConversion,
                         Text phaseVoltage) const;
    Done fetchEditRatePLN(Text id, Text rateGroup, Text powerLimit, Text electricalCharges, Text powerLimitMin,
                          Text powerLimitMinUom, Text powerLimitMax, Text powerLimitMaxUom, Text powerLimitConversion,
                          Text phaseVoltage) const;
    Done fetchDeleteRatePLN(Text id) const;

    // The name-and-description tables.
    Reply<settingadmin::CostumerGroupResponseModel> fetchListCostumerGroup(int page) const;
    Done fetchAddCostumerGroup(Text name, Text desc) const;
    Done fetchEditCostumerGroup(Text id, Text name, Text desc) const;
    Done fetchDeleteCostumerGroup(Text id) const;
    Reply<settingadmin::LeadCategoryResponseModel> fetchListLeadCategory(int page) const;
    Done fetchAddLeadCategory(Text name, Text desc) const;
    Done fetchEditLeadCategory(Text id, Text name, Text desc) const;
    Done fetchDeleteLeadCategory(Text id) const;
    Reply<settingadmin::LeadTypeResponseModel> fetchListLeadType(int page) const;
    Done fetchAddLeadType(Text name, Text desc) const;
    Done fetchEditLeadType(Text id, Text name, Text desc) const;
    Done fetchDeleteLeadType(Text id) const;
    Reply<settingadmin::SystemTypeResponseModel> fetchListSystemType(int page) const;
    Done fetchAddSystemType(Text name, Text desc) const;
    Done fetchEditSystemType(Text id, Text name, Text desc) const;
    Done fetchDeleteSystemType(Text id) const;
    Reply<settingadmin::SkillsResponseModel> fetchListSkills(int page) const;
    Done fetchAddSkills(Text name, Text desc) const;
    Done fetchEditSkills(Text id, Text name, Text desc) const;
    Done fetchDeleteSkills(Text id) const;

    // Contact types: the add sends the icon file (read whole, as image/png) and is silent on a
    // failed call; an icon that cannot be read is such a failure.
    Reply<settingadmin::ContactTypeResponseModel> fetchListContactType(int page) const;
    Done fetchAddContactType(Text name, Text iconPath, Text page, Text desc, Text type) const;
    Done fetchDeleteContactType(Text id) const;

    Reply<settingadmin::FlexileaseRateResponseModel> fetchListFlexileaseRate(int page) const;
    Done fetchAddFlexileaseRate(Text year, Text yield, Text price) const;
    Done fetchEditFlexileaseRate(Text id, Text year, Text yield, Text price) const;
    Done fetchDeleteFlexileaseRate(Text id) const;

    Reply<finance::BankAccountListResponseModel> fetchListBankAccount(int page) const;
    Done fetchAddBankAccount(Text provider, Text branch, Text name, Text number, Text status, Text desc) const;
    Done fetchUpdateBankAccount(Text id, Text provider, Text branch, Text name, Text number, Text status,
                                Text desc) const;
    Done fetchDeleteBankAccount(Text id) const;

    // Commission rates; `desc` always goes empty.
    Reply<settingadmin::CommisionRateResponseModel> fetchListCommision(int page) const;
    Done fetchAddCommision(Text commissionAmount, Text commissionPercent) const;
    Done fetchUpdateCommision(Text id, Text commissionAmount, Text commissionPercent) const;
    Done fetchDeleteCommision(Text id) const;
    Reply<settingadmin::CommisionRateDetailResponseModel> fetchDetailCommision(Text id) const;

    // Monitoring-site records on `urlSystemDataLive`: no token, any status decoded, silent. The
    // list is a bare array; one element that is no record fails the whole list.
    using SiteRecords = QList<systemdata::SettingListSystemDataResponse>;
    // The ten texts of a site, in the order the add and update take them.
    struct SiteFields {
        QString projectId, projectName, dbName, startDate, investment, capacity, inverter, chint, modelInverter,
            modelChint;
    };
    Reply<SiteRecords> fetchSettingListSystemData() const;
    Reply<systemdata::ResponseMessageSystemData> fetchSettingListSystemDataAdd(const SiteFields& site) const;
    Reply<systemdata::ResponseMessageSystemData> fetchSettingListSystemDataUpdate(const SiteFields& site) const;
    // The site calls' frame.
    qb::CallFrame siteFrame() const;
    // The records of a list reply: a bare array of objects, each a record, or nothing.
    static std::optional<SiteRecords> readSiteRecords(const qb::Json& json);
    // The JSON body of a site's add or update: every value a string, in the server's key order.
    static qb::Json siteBody(const SiteFields& site);

    // 200..404 decoded, no time-out; `alerting` shows the network text on a failed call.
    qb::CallFrame frame(bool alerting) const;

private:
    template <class R>
    Reply<R> list(Table table, int page) const;
    Done store(Table table, qb::Request request, bool alerting = true) const;
    Done update(Table table, Text id, qb::Request request, bool alerting = true) const;
    Done remove(Table table, Text id) const;
};
