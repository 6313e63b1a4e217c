// The "List Project" page's operations: the monitoring-site records of the fixed energy-data
// server, and the site form's fields and start day.
#include "datalayers/service/remote/setting_admin_service.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/format_number.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"
#include "presentation/settingadmin/controllers/settingadmin_loads.h"
#include "platform/alerts.h"
#include "platform/money.h"

#include <QDate>

namespace {

const QString kSiteDayPattern = QStringLiteral("d/M/y");
const QString kSiteLabelPattern = QStringLiteral("dd MMMM y");
const QString kPickerPattern = QStringLiteral("yyyy-MM-dd");

QString siteText(const std::optional<QString>& v) { return v.value_or(QString()); }
QString siteNumber(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }

// The form's site as the add and the update send it.
SettingAdminService::SiteFields siteFieldsOf(const SettingadminController& c) {
    return {.projectId = c.siteProjectId.text(),
            .projectName = c.siteProjectName.text(),
            .dbName = c.siteDbName.text(),
            .startDate = c.siteStartDate(),
            .investment = crmnumber::withoutDots(c.siteInvestment.text()),
            .capacity = c.siteCapacity.text(),
            .inverter = crmnumber::withoutDots(c.siteInverter.text()),
            .chint = crmnumber::withoutDots(c.siteChint.text()),
            .modelInverter = c.siteModelInverter.text(),
            .modelChint = c.siteModelChint.text()};
}

}  // namespace

// The records are the screen's list, not a row's: a free field.
QCoro::Task<> SettingadminController::fetchSettingListSystemData() {
    if (!settingAdminService_) co_return;
    QPointer<SettingadminController> self(this);
    const int ticket = loads_->sites.begin();
    auto reply = co_await settingAdminService_->fetchSettingListSystemData();
    // The reload after a save and the menu's load may overlap: the one started last decides.
    if (!self || !loads_->sites.isLatest(ticket)) co_return;
    listSettingListSystemData.assign(reply ? std::move(*reply) : SettingAdminService::SiteRecords{});
}

namespace {

QCoro::Task<> siteNothing() { co_return; }

// The reply's message decides; a reply with no readable message shows the network text. No reply
// shows nothing and reads nothing again.
QCoro::Task<> siteWrite(SettingadminController* c, qb::OwnTicket own,
                        QCoro::Task<std::optional<systemdata::ResponseMessageSystemData>> call) {
    const auto reply = co_await std::move(call);
    // The save's own outcome, whatever row is open now; the route left shows nothing.
    if (!own.lives() || !reply) co_return;
    if (reply->message && *reply->message == u"data Update")
        qb::Alerts::instance().success(*reply->message);
    else
        qb::Alerts::instance().failed(reply->message ? *reply->message
                                                     : QStringLiteral("An unknown network error has occurred"));
    c->fetchSettingListSystemData();
}

}  // namespace

QCoro::Task<> SettingadminController::fetchSettingListSystemDataAdd() {
    if (!settingAdminService_) return siteNothing();
    return siteWrite(this, ownTicket(), settingAdminService_->fetchSettingListSystemDataAdd(siteFieldsOf(*this)));
}

QCoro::Task<> SettingadminController::fetchSettingListSystemDataUpdate() {
    if (!settingAdminService_) return siteNothing();
    return siteWrite(this, ownTicket(), settingAdminService_->fetchSettingListSystemDataUpdate(siteFieldsOf(*this)));
}

void SettingadminController::startSiteAdd() {
    // The dialog is the row now: a save of the one before reports, and writes nothing of its own.
    editedRow.open();
    for (TextFieldHolder* field : {&siteProjectId, &siteProjectName, &siteDbName, &siteInvestment, &siteCapacity,
                                   &siteInverter, &siteChint, &siteModelInverter, &siteModelChint})
        field->renew();
    siteStartDate = QString();
    siteStartDateLabel = QString();
}

void SettingadminController::startSiteEdit(const systemdata::SettingListSystemDataResponse& row) {
    editedRow.open();
    renewField(siteProjectId, siteText(row.projectId));
    renewField(siteProjectName, siteText(row.projectName));
    renewField(siteDbName, siteText(row.dbName));
    // A whole capacity keeps its ".0", as the table shows it.
    renewField(siteCapacity, row.capacity ? FormatNumber::realText(*row.capacity) : QString());
    renewField(siteInverter, siteNumber(row.inverter));
    renewField(siteChint, siteNumber(row.chint));
    const auto model = row.model.value_or(systemdata::Model{});
    renewField(siteModelInverter, siteText(model.inverter));
    renewField(siteModelChint, siteText(model.chint));
    renewField(siteInvestment, row.investment ? qb::decimal::text(*row.investment, 0, 0) : QString());
    // A day that does not read as "d/M/y" is shown as it came and goes back unchanged.
    const QString sent = siteText(row.startDate);
    const QDate day = DatePattern::parse(sent, kSiteDayPattern);
    siteStartDate = day.isValid() ? DatePattern::format(day, kSiteDayPattern) : sent;
    siteStartDateLabel = day.isValid() ? DatePattern::format(day, kSiteLabelPattern) : sent;
}

void SettingadminController::startSiteDate() {
    // The form's day, so a day saved before is where the picker opens; else today.
    const QDate held = DatePattern::parse(siteStartDate(), kSiteDayPattern);
    dateFormat = (held.isValid() ? held : QDate::currentDate()).toString(kPickerPattern);
}

void SettingadminController::applySiteDate() {
    const QDate day = QDate::fromString(dateFormat(), kPickerPattern);
    if (!day.isValid()) return;
    siteStartDate = DatePattern::format(day, kSiteDayPattern);
    siteStartDateLabel = DatePattern::format(day, kSiteLabelPattern);
}
