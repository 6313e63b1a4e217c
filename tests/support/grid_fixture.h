#pragma once
// Replies of the grid connection calls for the controller and page tests.
#include "platform/record.h"

#include <QString>
#include <QStringList>

namespace gridfixture {

struct Connection {
    QString id;
    QString name;
    QString createdBy;
    bool picture = false;
    QString pictureDesc;  // empty: none
};

// The connection list reply of `rows`.
qb::Json connectionList(const QList<Connection>& rows);
// A technical specification reply; an empty `maxUom` leaves out the rate.
qb::Json specification(const QString& name, const char* tsAmount, const QString& unit, const QString& phase,
                       const QString& rateId, const QString& maxUom, const QString& tsRateId);
// The rate list: ids "1".."4" with the upper units VA, kVA, MVA and W.
qb::Json rates();
// A bill list of `lwbp` figures (wbp half of them).
qb::Json bills(const QStringList& lwbp);
qb::Json bill(const QString& date, const QString& lwbp, const QString& wbp);
qb::Json yearEnjoy(const QString& name, int yeiDs);
qb::Json added(const QString& id);
qb::Json status(bool ok);

}  // namespace gridfixture
