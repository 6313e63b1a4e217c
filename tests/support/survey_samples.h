#pragma once
// Sample replies of the survey and grid-connection calls, made deterministically from the ids
// asked for, so the tests and the demo back end serve the same believable rows.
#include "platform/record.h"

#include <QList>
#include <QPair>
#include <QString>

namespace surveysamples {

using qb::Json;

// The owning lead in the 45-key form of the building replies.
Json project(const QString& lead);
Json buildingRow(const QString& lead, int index);
Json buildingPicture(const QString& lead, const QString& building, int index);
Json contactRow(const QString& lead, int index);
Json otherSubject(const QString& lead, const QString& building, int index);
Json connectionRow(const QString& lead, int index);
Json billRow(const QString& connection, int index);
Json rateRow(int index);
Json documentRow(const QString& record, int index);

// A paged list of rows, with links and meta filled in.
Json page(const QString& path, Json rows);
Json envelope(Json data, const QString& message = QStringLiteral("Success"));

Json buildingList(const QString& lead);
Json buildingDetail(const QString& lead, const QString& building);
Json calculation(const QString& lead, const QString& building);
Json others(const QString& lead, const QString& building);
Json contactPersons(const QString& lead);
Json documents(const QString& record);
Json connectionList(const QString& lead);
// The technical specification and yearly enjoy replies carry the connection in the same form.
Json connectionDetail(const QString& connection);
Json billList(const QString& connection);
Json bill(const QString& connection, const QString& bill);
Json rates();
Json addedImage(const QString& record, const QString& category, const QString& type);
Json connectionAdded(const QString& lead, const QString& name, const QString& id);
Json done(const QString& message = QStringLiteral("Success"));

// One sample of every reply, by the reply's name in the tests.
QList<QPair<QString, Json>> replies();

}  // namespace surveysamples
