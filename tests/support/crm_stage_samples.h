#pragma once
// A record as the proposal, commission, bid and project stages show it: cost lines in every
// cost group, a lead engineer and an engineer, approved surveyors with their commission, the
// proposed-installation and project stage pictures, covers and documents. Shared by the tests
// and the demo back end.
#include "platform/record.h"

#include <QString>

namespace crm_stage_samples {

// `base` (a lead, bid or project record) with the stage parts above; the pictures go into
// `images` and, for a bid, `image_installations` too, their files under `pictureBase` (ends with
// "/").
qb::Json stageRecord(qb::Json base, const QString& pictureBase = QStringLiteral("https://files.quorbit.test/"));
// One cost line readable as a lead, bid or project line (its product carries the same price, and
// its category is named as the line's `type`).
qb::Json costLine(const QString& recordId, const QString& id, const qb::Json& type, const QString& name, int qty,
                  const QString& price);
// A picture filed under `category` / `category_sub`.
qb::Json picture(const QString& recordId, const QString& id, const QString& type, const QString& category,
                 const QString& sub, const QString& pictureBase = QStringLiteral("https://files.quorbit.test/"));
// A document of the record; `createdAt` null gives one without a date. `fileBase` ends with "/".
qb::Json document(const QString& recordId, const QString& id, const QString& category, const QString& type,
                  const qb::Json& createdAt, const QString& fileBase);
// The record's quotations and engineering reports, files under `fileBase`.
qb::Json documents(const QString& recordId, const QString& fileBase);

}  // namespace crm_stage_samples
