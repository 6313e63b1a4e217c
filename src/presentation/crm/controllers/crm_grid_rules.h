#pragma once
// The pure rules of the grid connection pages: who may do what on a connection card, what the
// card shows, which power units a tariff group offers, and the bill sums.
#include "datalayers/models/crm/bill_list.h"
#include "datalayers/models/crm/connection_list.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace crmgrid {

// The record takes new connections: its own survey ("self_survey_flag") in "Survey".
bool takesNewConnections(bool selfSurveyFlag, const QString& statusSub);

struct CardPermissions {
    bool editSpecification = false;   // the pencil of "Technical Specification"
    bool openYearlyEnjoy = false;     // "More"
    bool addPicture = false;          // the add icon of "Connection Pictures" (dark and tappable)
    bool changePicture = false;       // "Change picture"
    bool deleteConnection = false;    // "Delete Connection"
};
CardPermissions cardPermissions(bool own, const QString& userRole, const QString& statusSub, bool hasPicture);

// A field job's list: shown, and taking new connections, only while the job is in "Survey".
bool fieldJobShowsConnections(const QString& statusSub);
// A field job's card: every control for the connection's creator alone (no role sees more); the
// picture's add icon only while the connection has none.
CardPermissions fieldJobCardPermissions(bool own, bool hasPicture);

// The decimal text read as a number and truncated toward zero, without grouping ("1500.75" gives
// "1500"); an absent or unreadable text gives nothing.
std::optional<QString> integerPart(const std::optional<QString>& decimal);

// "Energy Bill Data", "Simulated Data", "Energy Accounting System" for 1, 2, 3; "-" otherwise.
QString dataSourceName(const std::optional<int>& yeiDs);
QString dataSourceName(const QString& id);

// What a connection card shows; "-" where a value is absent.
struct CardTexts {
    QString tariffGroup;
    QString technicalAmount;
    QString voltagePhase;
    QString dataSource;
    QString yearlyAmount;
    QString ur;
    QString financeAmount;
    QString averageRate;
};
CardTexts cardTexts(const crm::connection_list::Datum& row);

// The units a loaded specification offers for its tariff group's upper unit: "VA", "kVA" and
// "MVA" give the units up to it; anything else none.
QStringList unitsForLoadedRate(const QString& maxUom);
// The units a tariff group chosen in the dropdown offers: "VA" VA, "kVA" VA and kVA, anything
// else all three.
QStringList unitsForChosenRate(const QString& maxUom);

// One bill figure: ".00" removed, then read as a number (a kept fraction counts); absent or
// unreadable 0.
double billFigure(const std::optional<QString>& text);
// The sum of one figure over the bills, rounded half away from zero.
qint64 billSum(const QList<crm::bill_list::Datum>& bills, std::optional<QString> crm::bill_list::Datum::*figure);
// The YEARLY text of a summary row: the mean over `count` bills times 12, grouped, no decimals;
// "0" without bills.
QString yearlyText(qint64 total, qsizetype count);
// A bill figure as its row shows it: the nearest whole number, grouped with "."; absent 0.
QString billFigureText(const std::optional<QString>& text);
// A bill date ("yyyy-MM-dd", a time may follow) as "MMMM yyyy" in English; unreadable as sent.
QString monthYear(const QString& date);

}  // namespace crmgrid
