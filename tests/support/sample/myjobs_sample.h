#pragma once
// Sample survey and installation jobs, shared by the tests, the benchmark and the demo back end.
// Every record carries all the keys of its reply (never a one-time password).
#include "platform/record.h"

#include <QString>
#include <QStringList>

namespace sample {

// The demo surveyor ("sales") and engineer ("engineer-veltaro") the jobs are assigned to.
inline constexpr const char* kJobSurveyorUserId = "3";
inline constexpr const char* kJobEngineerUserId = "5";

// Survey jobs "2001" to "2056" ("2041", a waiting job in "Survey", among them): the demo
// surveyor's answer runs through "Waiting", "Approved", "Accepted" and "Rejected", every fifth job
// is in "Proposal" ("2048" in "Draft"), and a second surveyor is on every other job ("2046" has a
// third, and the second created its lead).
QStringList surveyJobIds();
// Installation jobs "1961" to "1980" ("1977" among them), led by the demo engineer.
QStringList installationJobIds();

// The demo surveyor's answer on a survey job.
QString surveyJobAnswer(const QString& id);

// A survey job as its list row, as its info record and as its full record.
qb::Json surveyJobRow(const QString& id);
qb::Json surveyJobInfo(const QString& id);
qb::Json surveyJobDetail(const QString& id);
// An installation job as its list row and as its full record, with `costLines` cost lines and
// `pictures` survey and as many installation pictures of several categories.
qb::Json installationJobRow(const QString& id);
qb::Json installationJobDetail(const QString& id, int costLines = 6, int pictures = 4);

// Page `page` (from 1) of `rows`, `perPage` a page, with links and meta as the server writes them.
qb::Json jobPage(const qb::Json& rows, const QString& path, int page, int perPage);

}  // namespace sample
