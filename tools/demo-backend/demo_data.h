#pragma once
#include <QSet>
#include "platform/record.h"

#include <QList>
#include <QString>

#include <functional>

class FakeBackend;
// Scripts every endpoint the demo shows, with believable sample data; one file per feature.
void installDemoData(FakeBackend& backend);
void installLoginDemo(FakeBackend& backend);
void installHomeDemo(FakeBackend& backend);
// The demo user an "Authorization" header names (the login's "demo-token-<role>"); empty without
// a token.
QString demoUserIdForToken(const QByteArray& authorization);
void installCrmDemo(FakeBackend& backend);
// The lead, bid or project record the CRM demo serves under `id` now, or null when it has none.
qb::Json demoRecordOf(const QString& id);
// Whether the lead `id` is one the run's "lead/store" made (it starts without buildings).
bool demoLeadStoredThisRun(const QString& id);
void installCrmSurveyDemo(FakeBackend& backend);
// The media of the survey report's building pages (the "Others" subjects and the calculation).
void installSurveyMediaDemo(FakeBackend& backend);
// The survey pictures the survey demo serves under "/storage/survey/".
void installSurveyBuildingsDemo(FakeBackend& backend);
// What the survey demo starts a building from: pictures under the survey sub-categories, a
// calculation (null for some buildings) and "Others" subjects (none for some).
qb::Json demoSurveyPictures(const FakeBackend& backend, const QString& lead, const QString& building);
qb::Json demoSurveyCalculation(const FakeBackend& backend, const QString& lead, const QString& building);
qb::Json demoSurveyOthers(const FakeBackend& backend, const QString& lead, const QString& building);
// A building's progress in "Survey" as the building page works it out from its sections.
int demoSurveyProgress(const qb::Json& pictures, const qb::Json& others, const qb::Json& calculation);
// The record's `engineers` for an engineer save's body {"engineer": [{"type", "user_id"}]}: each
// entry with its user from the engineer list (pictures under `base`); null when the list is
// empty, an entry is malformed or names a user the list lacks (the save is then refused).
qb::Json demoEngineerEntries(const QString& base, const QString& recordId, const qb::Json& body);
void installBidProjectDemo(FakeBackend& backend);
// A bid record as the run's offer and finance decisions left it (its `status` and `status_sub`).
qb::Json demoBidMoved(qb::Json record);
// A project record's `images` as the run's stage picture uploads and removals left them.
void demoApplyProjectPictures(qb::Json& record);
// The bid and project ids the CRM's "delete_selected" removed for the rest of the run.
QSet<QString>& demoDeletedRecords();
// Rows another demo module shows first on a bid stage list (0 offer, 1 revised, 2 rejected,
// 3 approval), asked at each load; each shows under the stage the run's moves left it in.
void demoAddBidStageRows(int tab, std::function<qb::Json()> rows);
// The two revision submits of bid `id`, moving it on for the run: "proposal_revision" to
// "Sales Revision", "sales_revision" to "Approval" (seen through `demoBidMoved`).
void demoRevisionSubmits(FakeBackend& backend, const QString& id);
// The records of the proposal, commission, bid and project pages (after the two above).
void installCrmStagesDemo(FakeBackend& backend);
void installFlexileaseDemo(FakeBackend& backend);
// The offer's yearly flexilease rates, as its list first answers them.
qb::Json demoFlexileaseRates();
// The records of the stage pages' info panel (ids from 9000).
void installStagePanelsDemo(FakeBackend& backend);
void installCommissionStagesDemo(FakeBackend& backend);
// The report tabs of the stage panels' lead in "Proposal" (after the two above).
void installReportTabsDemo(FakeBackend& backend);
// The survey date and approved surveyors of those records (after the stage panels).
void installSurveyReportDemo(FakeBackend& backend);
// The product overview's leads and bid (ids from 9121), with their quotation documents.
void installProductOverviewDemo(FakeBackend& backend);
void installChatDemo(FakeBackend& backend);
// The group rooms a lead, bid, project or job record names in its `chat_rooms`, held by the chat
// demo from the record's first showing (every reply of one record passes here), with every staff
// account as a member, so its chat icon opens a room its users have. Nothing while no chat demo
// runs.
void demoChatRoomOf(const qb::Json& record);
void installContactDemo(FakeBackend& backend);
void installProductDemo(FakeBackend& backend);
void installProfilDemo(FakeBackend& backend);
void installProfilTabsDemo(FakeBackend& backend);
// The skill catalogue the profile picks from.
QList<qb::Json> demoSkillCatalogue();
void installUsersDemo(FakeBackend& backend);
// The settings' reference tables, one store each; after every demo whose lists it takes over.
void installSettingAdminDemo(FakeBackend& backend);
// The energy-data servers (`urlSystemData`, `urlSystemDataLive`): accounts and customer references.
void installEnergyDataDemo(FakeBackend& backend);
// The energy-data series, totals, references, verification, exports and live power (demo_system_data).
void installSystemDataDemo(FakeBackend& base, FakeBackend& live);
// The monitoring-site register on the fixed energy-data server (demo_site_records).
void installSiteRecordsDemo(FakeBackend& live);
// The customer references `company` may watch: every one for "veltaro", else its own.
qb::Json demoCustomerReferences(const QString& company);
// Told of every registration the sign-in demo accepts.
void onDemoRegistration(std::function<void(const QString& email, const QString& referral)> listener);
