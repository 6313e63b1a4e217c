#pragma once
// The engineering reports of the installation jobs: their report pictures, kept for the run, and
// job "1977" (a lead in "Proposal" on the CRM side) with its own set of pictures and report files,
// so My Jobs and the proposal page show and change the same report.
#include <QString>

#include "platform/record.h"

class FakeBackend;

namespace demoreport {

inline constexpr const char* kReportJob = "1977";

// The job's report files (four, by two users), the first time its documents are asked for.
qb::Json jobDocuments(const QString& base);
// The installation job `id` as the back end at `base` serves it, its report pictures as they
// stand; null for an id that is no job.
qb::Json installationJob(const QString& base, const QString& id);
// A report picture uploaded for an installation job to the back end at `base`; false for any
// other lead or category.
bool storePicture(const QString& base, const QString& lead, const QString& category, const QString& url, const QString& desc,
                  const QString& title, const QString& user, qb::Json& stored);
// Removes a report picture of a job from the back end at `base`; false when it is none of them.
bool removePicture(const QString& base, const QString& id);

// More installation jobs of the demo engineer ("1981" on), beyond the shared sample's twenty:
// "Proposal Revision" jobs without version, with 1 and 3, with and without site, other stages,
// priorities 0 to 3 and engineers of several types. The detail of "1999" is refused.
QList<qb::Json> moreInstallationRows();

void install(FakeBackend& backend);

}  // namespace demoreport
