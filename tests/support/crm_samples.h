#pragma once
// Sample replies of the CRM lead calls, shared by the tests and the demo back end: believable
// leads in every stage with their contact, site address, surveyors, engineers and cost lines.
#include "platform/record.h"

#include <QString>

class FakeBackend;

namespace crm_samples {

// One lead as the detail calls return it (60 keys). `index` picks one of the sample leads.
qb::Json leadDetail(int index = 0);
// The same lead as a row of the lead list.
qb::Json leadRow(int index = 0);
// How many sample leads there are (one per stage and a few more).
int leadCount();
// A page of lead rows with its links and meta.
qb::Json leadPage(const QList<qb::Json>& rows, int page, int perPage, int total, const QString& base);
// The page part of any paged list at `pathUrl` (links "?page=N", meta with every page number).
qb::Json pagedReply(const QList<qb::Json>& rows, int page, int perPage, int total, const QString& pathUrl);
// Twenty engineer users (the first page); with `pictureBase` some have a picture there
// ("<first name>.png"), the others none.
qb::Json engineerList(const QString& pictureBase = QString());
qb::Json masterList(const QString& kind);  // "system_type", "category", "type", "group"
qb::Json envelope(bool status, const QString& message, const qb::Json& data = nullptr);

// Scripts a reply for every lead, engineer, cost, commission, master-list and PDF call on
// `backend`; file URLs point at `backend` itself.
void install(FakeBackend& backend);

}  // namespace crm_samples
