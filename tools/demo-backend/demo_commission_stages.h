#pragma once
// The leads of the commission and proposal stage actions, which join the CRM demo's lead list.
#include "platform/record.h"

#include <QList>
#include <QMap>
#include <QString>

// A lead in "Commission" (two approved surveyors and one waiting, a commission total of
// 3.000.000, no minimum deposit yet) and a complete indirect lead in "Proposal"; their documents
// go into `documents` by lead id, their files under `base`.
QList<qb::Json> commissionStageLeads(const QString& base, QMap<QString, QList<qb::Json>>& documents);
