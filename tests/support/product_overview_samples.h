#pragma once
// The product overview's records, shared by the tests, the screenshots and the demo back end:
// an indirect lead in "Proposal" with lines in all seven groups (one of type "X", one without a
// type), a direct lead with three quotation documents, and an indirect bid in "Proposal
// Revision".
#include "platform/record.h"

#include <QString>

namespace product_overview_samples {

inline const QString kIndirectLead = QStringLiteral("9121");
inline const QString kDirectLead = QStringLiteral("9122");
inline const QString kRevisionBid = QStringLiteral("9123");
inline const QString kProject = QStringLiteral("9124");

// The record (the reply's `data`); files under `fileBase` (ends with "/").
qb::Json indirectLead(const QString& fileBase = QStringLiteral("https://files.quorbit.test/"));
qb::Json directLead(const QString& fileBase = QStringLiteral("https://files.quorbit.test/"));
qb::Json revisionBid(const QString& fileBase = QStringLiteral("https://files.quorbit.test/"));
// An indirect project with its lines, for the report twin.
qb::Json project(const QString& fileBase = QStringLiteral("https://files.quorbit.test/"));
// `count` quotations of `recordId` ("q1" oldest), one day apart from 3 March 2026, and one
// engineering report.
qb::Json quotations(const QString& recordId, int count, const QString& fileBase);
// The record's amounts computed from `lines` (qty x whole price), a discount of `percent` and
// 11 % VAT, set on `record`.
void setAmounts(qb::Json& record, int percent);

}  // namespace product_overview_samples
