/*
 * Builds the calls that list, add, change and delete rows of the admin settings tables, and those
 * that read and write monitoring-site records on a second server base. For the tables, a public
 * method picks a Table constant, a body and an encoding, then hands a request with an empty path
 * to list, store, update or remove, which work out the path and send it. The site calls bypass
 * these helpers: they have their own frame, whose policy accepts any status, and their own body
 * and reader. Nothing is cached here, so a screen has to fetch its list again to see a change.
 */
#include "datalayers/service/remote/setting_admin_service.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/remote/id_guard.h"

#include <memory>

using qb::Request;
using qb::seg;

namespace {

// The tail brings its own leading slash ("/index", "/store"), unlike the action of settingIdPath,
// which adds the slashes itself.
QString settingPath(SettingAdminService::Table table, const char* tail) {
    return QString::fromLatin1(table.segment) + QLatin1String(tail);
}

// For id 7 and action "update" the result is the table's segment followed by /7/update. The id
// goes through seg so that it stays a single path segment.
QString settingIdPath(SettingAdminService::Table table, const QString& id, const char* action) {
    return QString::fromLatin1(table.segment) + u'/' + seg(id) + u'/' + QLatin1String(action);
}

// Shared by the add and edit calls of five tables, so renaming a key here changes ten requests at
// once.
qb::Pairs nameDesc(const QString& name, const QString& desc) {
    return {{"name", name}, {"desc", desc}};
}

// The tariff body: every value a JSON string, in the back end's key order.
qb::Json tariffBody(const QString& rateGroup, const QString& powerLimit, const QString& electricalCharges,
                    const QString& powerLimitMin, const QString& powerLimitMinUom, const QString& powerLimitMax,
                    const QString& powerLimitMaxUom, const QString& powerLimitConversion,
                    const QString& phaseVoltage) {
    qb::Json body = qb::Json::object();
    // Numbers stay texts: 1300 goes out as "1300", and an empty or null value as "" with its key
    // still present.
    const auto put = [&body](const char* key, const QString& value) { body[key] = value.toStdString(); };
    put("rate_group", rateGroup);
    put("power_limit", powerLimit);
    put("electrical_charges", electricalCharges);
    put("power_limit_min", powerLimitMin);
    put("power_limit_min_uom", powerLimitMinUom);
    // The conversion goes out before the two max keys although its parameter comes after them.
    // Keep the order of these lines when editing, not that of the parameter list.
    put("power_limit_conversion", powerLimitConversion);
    put("power_limit_max", powerLimitMax);
    put("power_limit_max_uom", powerLimitMaxUom);
    put("phase_voltage", phaseVoltage);
    return body;
}

// Six texts of the same type in a row: the compiler cannot catch two swapped arguments, so check
// the order against the callers when changing it. The values are not checked here.
qb::Pairs bankForm(const QString& provider, const QString& branch, const QString& name, const QString& number,
                   const QString& status, const QString& desc) {
    return {{"provider", provider}, {"branch", branch}, {"name", name},
            {"number", number},     {"status", status}, {"desc", desc}};
}

// The desc field is part of the form but has no parameter, so adding and updating a rate both send
// it empty.
qb::Pairs commissionForm(const QString& amount, const QString& percent) {
    return {{"commission_amount", amount}, {"commission_percent", percent}, {"desc", QString()}};
}

}  // namespace

// In the initialisers the bare names mean the parameters, which hide the members. An empty or null
// second argument takes the base from the environment settings, looked up once, at construction; a
// given base is used as it is and the settings are not read for it. The emptiness test reads the
// parameter before the other branch moves from it, so the order is sound.
SettingAdminService::SettingAdminService(QString urlApps, QString urlSystemDataLive)
    : urlApps(std::move(urlApps)),
      urlSystemDataLive(urlSystemDataLive.isEmpty()
                            ? ConfigEnvironments::getEnvironments().value(QStringLiteral("urlSystemDataLive"))
                            : std::move(urlSystemDataLive)) {}

// The argument decides only whether this call alerts on an exception. Each call gets a new frame,
// so the choice does not carry over to the next one.
qb::CallFrame SettingAdminService::frame(bool alerting) const {
    return qb::CallFrame(urlApps, qb::CallPolicy{.alertOnException = alerting});
}

// Being a template defined in this .cpp, it can be instantiated only by the methods below, each of
// which names the reply type that fits its table.
template <class R>
SettingAdminService::Reply<R> SettingAdminService::list(Table table, int page) const {
    // The page size is fixed at 50, so page 3 goes out as q_paging=50 and page=3. The page number
    // is not checked against a range.
    const qb::Pairs query{{"q_paging", "50"}, {"page", QString::number(page)}};
    return frame(true).call<R>(Request::get(settingPath(table, "/index"), query));
}

// Callers leave the request's path empty because it is overwritten here; a path set by a caller
// would be lost. The tariff and contact type calls pass alerting as false, the others rely on the
// default in the declaration.
SettingAdminService::Done SettingAdminService::store(Table table, Request request, bool alerting) const {
    request.path = settingPath(table, "/store");
    return frame(alerting).call<GlobalResponse>(std::move(request));
}

SettingAdminService::Done SettingAdminService::update(Table table, Text id, Request request, bool alerting) const {
    // The path has to be complete before the request is moved into the call on the next line.
    request.path = settingIdPath(table, id, "update");
    // The id is handed over again next to the path, since the check works on the raw id and not on
    // the built path.
    return qb::callWithId<GlobalResponse>(frame(alerting), id, std::move(request));
}

// Always uses the alerting frame, so no caller can make a failed delete silent through an
// argument.
SettingAdminService::Done SettingAdminService::remove(Table table, Text id) const {
    const QString path = settingIdPath(table, id, "delete");
    // Some tables are deleted with a GET, as their Table constant says. That GET changes data on
    // the server, so it is built with changingGet and not with the plain get of the lists.
    Request request = table.deleteByGet ? Request::changingGet(path) : Request::del(path);
    // Applies to both kinds of delete, hence after the choice and not inside one branch.
    request.jsonHeader = false;
    return qb::callWithId<GlobalResponse>(frame(true), id, std::move(request));
}

// ---- Tariff groups ----

SettingAdminService::Reply<settingadmin::RateplnReponseModel> SettingAdminService::fetchListRatePLN(int page) const {
    return list<settingadmin::RateplnReponseModel>(kRate, page);
}
// The parameters are nine texts in the same order as those of tariffBody, with nothing but
// position to tell them apart. The body is JSON, while the other tables of this service send
// forms.
SettingAdminService::Done SettingAdminService::fetchAddRatePLN(Text rateGroup, Text powerLimit, Text electricalCharges,
                                                               Text powerLimitMin, Text powerLimitMinUom,
                                                               Text powerLimitMax, Text powerLimitMaxUom,
                                                               Text powerLimitConversion, Text phaseVoltage) const {
    return store(kRate,
                 Request::postJson({}, tariffBody(rateGroup, powerLimit, electricalCharges, powerLimitMin,
                                                  powerLimitMinUom, powerLimitMax, powerLimitMaxUom,
                                                  powerLimitConversion, phaseVoltage)),
                 false);
}
// Sends the full set of nine values, not only the changed ones, so the caller must fill in the
// untouched fields from the current row.
SettingAdminService::Done SettingAdminService::fetchEditRatePLN(Text id, Text rateGroup, Text powerLimit,
                                                                Text electricalCharges, Text powerLimitMin,
                                                                Text powerLimitMinUom, Text powerLimitMax,
                                                                Text powerLimitMaxUom, Text powerLimitConversion,
                                                                Text phaseVoltage) const {
    // The first argument is the path, left empty for update to fill in.
    return update(kRate, id,
                  Request::putJson({}, tariffBody(rateGroup, powerLimit, electricalCharges, powerLimitMin,
                                                  powerLimitMinUom, powerLimitMax, powerLimitMaxUom,
                                                  powerLimitConversion, phaseVoltage)),
                  false);
}
SettingAdminService::Done SettingAdminService::fetchDeleteRatePLN(Text id) const { return remove(kRate, id); }

// ---- Name-and-description tables ----

SettingAdminService::Reply<settingadmin::CostumerGroupResponseModel> SettingAdminService::fetchListCostumerGroup(
    int page) const {
    return list<settingadmin::CostumerGroupResponseModel>(kGroup, page);
}
SettingAdminService::Done SettingAdminService::fetchAddCostumerGroup(Text name, Text desc) const {
    return store(kGroup, Request::postForm({}, nameDesc(name, desc)));
}
// Name and desc both go out on each edit; an empty desc is sent as an empty field, not left out.
SettingAdminService::Done SettingAdminService::fetchEditCostumerGroup(Text id, Text name, Text desc) const {
    return update(kGroup, id, Request::putForm({}, nameDesc(name, desc)));
}
SettingAdminService::Done SettingAdminService::fetchDeleteCostumerGroup(Text id) const { return remove(kGroup, id); }

SettingAdminService::Reply<settingadmin::LeadCategoryResponseModel> SettingAdminService::fetchListLeadCategory(
    int page) const {
    return list<settingadmin::LeadCategoryResponseModel>(kCategory, page);
}
SettingAdminService::Done SettingAdminService::fetchAddLeadCategory(Text name, Text desc) const {
    return store(kCategory, Request::postForm({}, nameDesc(name, desc)));
}
SettingAdminService::Done SettingAdminService::fetchEditLeadCategory(Text id, Text name, Text desc) const {
    return update(kCategory, id, Request::putForm({}, nameDesc(name, desc)));
}
SettingAdminService::Done SettingAdminService::fetchDeleteLeadCategory(Text id) const { return remove(kCategory, id); }

SettingAdminService::Reply<settingadmin::LeadTypeResponseModel> SettingAdminService::fetchListLeadType(int page) const {
    return list<settingadmin::LeadTypeResponseModel>(kType, page);
}
SettingAdminService::Done SettingAdminService::fetchAddLeadType(Text name, Text desc) const {
    return store(kType, Request::postForm({}, nameDesc(name, desc)));
}
SettingAdminService::Done SettingAdminService::fetchEditLeadType(Text id, Text name, Text desc) const {
    return update(kType, id, Request::putForm({}, nameDesc(name, desc)));
}
SettingAdminService::Done SettingAdminService::fetchDeleteLeadType(Text id) const { return remove(kType, id); }

SettingAdminService::Reply<settingadmin::SystemTypeResponseModel> SettingAdminService::fetchListSystemType(
    int page) const {
    return list<settingadmin::SystemTypeResponseModel>(kSystemType, page);
}
SettingAdminService::Done SettingAdminService::fetchAddSystemType(Text name, Text desc) const {
    return store(kSystemType, Request::postForm({}, nameDesc(name, desc)));
}
SettingAdminService::Done SettingAdminService::fetchEditSystemType(Text id, Text name, Text desc) const {
    return update(kSystemType, id, Request::putForm({}, nameDesc(name, desc)));
}
SettingAdminService::Done SettingAdminService::fetchDeleteSystemType(Text id) const { return remove(kSystemType, id); }

SettingAdminService::Reply<settingadmin::SkillsResponseModel> SettingAdminService::fetchListSkills(int page) const {
    return list<settingadmin::SkillsResponseModel>(kSkill, page);
}
SettingAdminService::Done SettingAdminService::fetchAddSkills(Text name, Text desc) const {
    return store(kSkill, Request::postForm({}, nameDesc(name, desc)));
}
SettingAdminService::Done SettingAdminService::fetchEditSkills(Text id, Text name, Text desc) const {
    return update(kSkill, id, Request::putForm({}, nameDesc(name, desc)));
}
SettingAdminService::Done SettingAdminService::fetchDeleteSkills(Text id) const { return remove(kSkill, id); }

// ---- Contact types ----

SettingAdminService::Reply<settingadmin::ContactTypeResponseModel> SettingAdminService::fetchListContactType(
    int page) const {
    return list<settingadmin::ContactTypeResponseModel>(kLink, page);
}
// Here page is a text field of the record, not the page number of a list. The parameter order
// differs from the order of the form fields, so match them by name when changing either.
SettingAdminService::Done SettingAdminService::fetchAddContactType(Text name, Text iconPath, Text page, Text desc,
                                                                   Text type) const {
    qb::UploadFile icon{.field = QStringLiteral("icon"), .path = iconPath};
    // A fixed label: the file behind iconPath is not looked at to find its real format.
    icon.contentType = "image/png";
    icon.inMemory = true;
    // The icon goes as the single file part next to the four text fields. The false at the end
    // keeps a failure from alerting through the frame, so the caller has to act on an empty
    // result.
    return store(kLink,
                 Request::multipart({}, {{"name", name}, {"type", type}, {"page", page}, {"desc", desc}}, {icon}),
                 false);
}
SettingAdminService::Done SettingAdminService::fetchDeleteContactType(Text id) const { return remove(kLink, id); }

// ---- Flexilease rates ----

SettingAdminService::Reply<settingadmin::FlexileaseRateResponseModel> SettingAdminService::fetchListFlexileaseRate(
    int page) const {
    return list<settingadmin::FlexileaseRateResponseModel>(kFlexileaseRate, page);
}
// Year, yield and price are passed on as typed; no number is parsed or formatted here.
SettingAdminService::Done SettingAdminService::fetchAddFlexileaseRate(Text year, Text yield, Text price) const {
    return store(kFlexileaseRate, Request::postForm({}, {{"year", year}, {"yield", yield}, {"price", price}}));
}
SettingAdminService::Done SettingAdminService::fetchEditFlexileaseRate(Text id, Text year, Text yield,
                                                                       Text price) const {
    return update(kFlexileaseRate, id, Request::putForm({}, {{"year", year}, {"yield", yield}, {"price", price}}));
}
SettingAdminService::Done SettingAdminService::fetchDeleteFlexileaseRate(Text id) const {
    return remove(kFlexileaseRate, id);
}

// ---- Bank accounts ----

SettingAdminService::Reply<finance::BankAccountListResponseModel> SettingAdminService::fetchListBankAccount(
    int page) const {
    return list<finance::BankAccountListResponseModel>(kBankAccount, page);
}
// The argument order must match bankForm, which the update call shares, so a new field has to be
// added in all three places.
SettingAdminService::Done SettingAdminService::fetchAddBankAccount(Text provider, Text branch, Text name, Text number,
                                                                   Text status, Text desc) const {
    return store(kBankAccount, Request::postForm({}, bankForm(provider, branch, name, number, status, desc)));
}
SettingAdminService::Done SettingAdminService::fetchUpdateBankAccount(Text id, Text provider, Text branch, Text name,
                                                                      Text number, Text status, Text desc) const {
    return update(kBankAccount, id, Request::putForm({}, bankForm(provider, branch, name, number, status, desc)));
}
SettingAdminService::Done SettingAdminService::fetchDeleteBankAccount(Text id) const { return remove(kBankAccount, id); }

// ---- Commission rates ----

SettingAdminService::Reply<settingadmin::CommisionRateResponseModel> SettingAdminService::fetchListCommision(
    int page) const {
    return list<settingadmin::CommisionRateResponseModel>(kCommissionRate, page);
}
// Amount and percent are both sent; which of the two applies is not decided here.
SettingAdminService::Done SettingAdminService::fetchAddCommision(Text commissionAmount, Text commissionPercent) const {
    return store(kCommissionRate, Request::postForm({}, commissionForm(commissionAmount, commissionPercent)));
}
SettingAdminService::Done SettingAdminService::fetchUpdateCommision(Text id, Text commissionAmount,
                                                                    Text commissionPercent) const {
    return update(kCommissionRate, id, Request::putForm({}, commissionForm(commissionAmount, commissionPercent)));
}
SettingAdminService::Done SettingAdminService::fetchDeleteCommision(Text id) const {
    return remove(kCommissionRate, id);
}
SettingAdminService::Reply<settingadmin::CommisionRateDetailResponseModel> SettingAdminService::fetchDetailCommision(
    Text id) const {
    // Despite the action's name, this GET only reads the row. It does not go through update, so it
    // sets its own path and checks the id itself by way of callWithId.
    return qb::callWithId<settingadmin::CommisionRateDetailResponseModel>(
        frame(true), id, Request::get(settingIdPath(kCommissionRate, id, "edit"), {}, false));
}

// ---- Monitoring-site records ----

qb::CallFrame SettingAdminService::siteFrame() const {
    // Every status is read: the server answers a refused write with its message on any status.
    return qb::CallFrame(urlSystemDataLive, qb::CallPolicy{.minStatus = 100,
                                                           .maxStatus = 599,
                                                           .prefix = QString(),
                                                           .authorization = false,
                                                           .anyJsonKind = true});
}

// Two levels: eight flat keys and a nested model object. The keys inverter and chint appear in
// both, filled from different fields: site.inverter goes to the top level, site.modelInverter to
// model.inverter.
qb::Json SettingAdminService::siteBody(const SiteFields& site) {
    qb::Json body = qb::Json::object();
    // Takes the target as an argument, unlike the helper in tariffBody, because it fills two
    // objects.
    const auto put = [](qb::Json& into, const char* key, const QString& value) { into[key] = value.toStdString(); };
    put(body, "project_id", site.projectId);
    put(body, "project_name", site.projectName);
    put(body, "db_name", site.dbName);
    put(body, "start_date", site.startDate);
    put(body, "investment", site.investment);
    put(body, "capacity", site.capacity);
    put(body, "inverter", site.inverter);
    put(body, "chint", site.chint);
    qb::Json model = qb::Json::object();
    put(model, "inverter", site.modelInverter);
    put(model, "chint", site.modelChint);
    body["model"] = std::move(model);
    return body;
}

// All or nothing: one element that is no object or does not decode rejects the whole reply, so a
// caller never gets a shortened list. An empty array is a valid answer and gives an empty list,
// which differs from no result.
std::optional<SettingAdminService::SiteRecords> SettingAdminService::readSiteRecords(const qb::Json& json) {
    // The site frame lets any kind of JSON through, so this is where an object, such as a message
    // in place of the list, is turned away.
    if (!json.is_array()) return std::nullopt;
    SiteRecords records;
    // The cast goes from the unsigned size of the JSON to Qt's signed size type.
    records.reserve(qsizetype(json.size()));
    for (const qb::Json& element : json) {
        // Checked before decoding, so fromJson is handed objects only.
        if (!element.is_object()) return std::nullopt;
        auto record = qb::fromJson<systemdata::SettingListSystemDataResponse>(element);
        if (!record) return std::nullopt;
        records.append(std::move(*record));
    }
    return records;
}

// Asks for the whole register in one request, without a page number.
SettingAdminService::Reply<SettingAdminService::SiteRecords> SettingAdminService::fetchSettingListSystemData() const {
    // Shared with the reader, which may run on another thread; the await below makes sure it has
    // finished before the slot is read.
    auto records = std::make_shared<std::optional<SiteRecords>>();
    // Read where the body was parsed: a long register is read off the window's thread. Named, not
    // a temporary of the co_await: GCC 12 mishandles those across the suspension.
    auto reading = qb::CallFrame::sendRead(siteFrame(), Request::get(QStringLiteral("api/site/dashboard")),
                                           [records](qb::Json& json) {
                                               *records = readSiteRecords(json);
                                               // Tests whether there is a list, not whether it has
                                               // entries: zero sites still count as success.
                                               return records->has_value();
                                           });
    if (!co_await reading) co_return std::nullopt;  // unguarded: returns the reply to its caller
    co_return std::move(*records);
}

// The answer is a single message and not a list, so this call narrows the site frame's policy but
// keeps its wide status range; a refusal can then still be read as a message.
SettingAdminService::Reply<systemdata::ResponseMessageSystemData> SettingAdminService::fetchSettingListSystemDataAdd(
    const SiteFields& site) const {
    qb::CallFrame f = siteFrame();
    // Changes this local copy only; the register read above still gets a frame that accepts an
    // array.
    f.policy.anyJsonKind = false;
    return f.call<systemdata::ResponseMessageSystemData>(Request::postJson(QStringLiteral("api/site/store"), siteBody(site)));
}

// Same body as the add call, sent to another address by POST. The path carries no id, so the body
// alone tells the server which site is meant.
SettingAdminService::Reply<systemdata::ResponseMessageSystemData>
SettingAdminService::fetchSettingListSystemDataUpdate(const SiteFields& site) const {
    qb::CallFrame f = siteFrame();
    f.policy.anyJsonKind = false;
    return f.call<systemdata::ResponseMessageSystemData>(Request::postJson(QStringLiteral("api/site/update"), siteBody(site)));
}
