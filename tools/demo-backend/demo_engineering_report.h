#pragma once
// The engineering report of installation job "1977" (a lead in "Proposal" on the CRM side): its
// report pictures and report files, kept for the run, so My Jobs and the proposal page show and
// change the same report.
#include <QString>

#include "platform/record.h"

class FakeBackend;

namespace demoreport {

inline constexpr const char* kReportJob = "1977";

// The job's report files (four, by two users), the first time its documents are asked for.
qb::Json jobDocuments(const QString& base);
// A report picture uploaded for the job to the back end at `base`; false for any other lead or
// category.
bool storePicture(const QString& base, const QString& lead, const QString& category, const QString& url, const QString& desc,
                  const QString& title, const QString& user, qb::Json& stored);
// Removes a report picture of the job from the back end at `base`; false when it is none of them.
bool removePicture(const QString& base, const QString& id);

// More installation jobs of the demo engineer ("1981" on), beyond the shared sample's twenty:
// "Proposal Revision" jobs without version, with 1 and 3, with and without site, other stages,
// priorities 0 to 3 and engineers of several types. The detail of "1999" is refused.
QList<qb::Json> moreInstallationRows();

void install(FakeBackend& backend);

}  // namespace demoreport
