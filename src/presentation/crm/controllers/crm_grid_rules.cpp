/*
 * Decides what a user may do on a connection card and builds the texts it shows, along with the
 * unit choices and the bill figures. The functions work only on their arguments and change no
 * state. Absent or unreadable input yields a dash, a zero or an empty optional instead of an
 * error.
 */
#include "presentation/crm/controllers/crm_grid_rules.h"

#include "infrastructure/component/extentions/format_number.h"

#include <QDate>
#include <QLocale>

#include <cmath>

namespace crmgrid {

namespace {
const QString kDash = QStringLiteral("-");

QString orDash(const std::optional<QString>& v) {
    return v ? *v : kDash;
}

// "<value> <unit>", "-" when either is absent.
QString withUnit(const std::optional<QString>& value, const std::optional<QString>& unit) {
    if (!value || !unit) return kDash;
    return *value + u' ' + *unit;
}
}  // namespace

bool takesNewConnections(bool selfSurveyFlag, const QString& statusSub) {
    return selfSurveyFlag && statusSub == u"Survey";
}

// An owner in "Survey" whose card already has a picture may do everything except add one; once the
// status moves on, editing the specification and deleting go too. An administrator gets all five
// rights whatever the status or picture. Role and status are compared exactly, including case.
CardPermissions cardPermissions(bool own, const QString& userRole, const QString& statusSub, bool hasPicture) {
    const bool admin = userRole == u"Administrator";
    const bool survey = statusSub == u"Survey";
    CardPermissions p;
    p.editSpecification = (own && survey) || admin;
    p.openYearlyEnjoy = own || admin;
    p.addPicture = (own && !hasPicture) || admin;
    p.changePicture = own || admin;
    p.deleteConnection = (own && survey) || admin;
    return p;
}

bool fieldJobShowsConnections(const QString& statusSub) {
    return statusSub == u"Survey";
}

// Takes no status or role: ownership alone decides, and the status test sits in
// fieldJobShowsConnections.
CardPermissions fieldJobCardPermissions(bool own, bool hasPicture) {
    CardPermissions p;
    p.editSpecification = own;
    p.openYearlyEnjoy = own;
    p.addPicture = own && !hasPicture;
    p.changePicture = own;
    p.deleteConnection = own;
    return p;
}

// Cuts toward zero without rounding: "12.9" gives "12" and "-3.7" gives "-3". Unreadable or
// non-finite text gives nullopt, which cardTexts shows as a dash.
std::optional<QString> integerPart(const std::optional<QString>& decimal) {
    if (!decimal) return std::nullopt;
    bool ok = false;
    const double value = decimal->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return QString::number(static_cast<qint64>(std::trunc(value)));
}

QString dataSourceName(const std::optional<int>& yeiDs) {
    switch (yeiDs.value_or(0)) {
    case 1: return QStringLiteral("Energy Bill Data");
    case 2: return QStringLiteral("Simulated Data");
    case 3: return QStringLiteral("Energy Accounting System");
    default: return kDash;
    }
}

QString dataSourceName(const QString& id) {
    bool ok = false;
    const int n = id.toInt(&ok);
    return dataSourceName(ok ? std::optional<int>(n) : std::nullopt);
}

CardTexts cardTexts(const crm::connection_list::Datum& row) {
    CardTexts t;
    if (row.rate)
        t.tariffGroup = row.rate->rateGroup.value_or(QString()) + QStringLiteral(" (") +
                        row.rate->powerLimit.value_or(QString()) + u')';
    else
        t.tariffGroup = kDash;
    t.technicalAmount = withUnit(integerPart(row.tsAmount), row.tsAmountUom);
    t.voltagePhase = orDash(row.tsPhase);
    t.dataSource = dataSourceName(row.yeiDs);
    // The yearly amount keeps its decimals, whereas the technical and finance amounts are cut to
    // whole numbers.
    t.yearlyAmount = withUnit(row.yeiAmount, row.yeiAmountUom);
    t.ur = row.yeiUr ? *row.yeiUr + QStringLiteral(" %") : kDash;
    t.financeAmount = withUnit(integerPart(row.fiAmount), row.fiAmountUom);
    t.averageRate = orDash(integerPart(row.fiAvgRate));
    return t;
}

// The units up to and including the rate's maximum, smallest first. An unknown maximum gives an
// empty list.
QStringList unitsForLoadedRate(const QString& maxUom) {
    if (maxUom == u"VA") return {QStringLiteral("VA")};
    if (maxUom == u"kVA") return {QStringLiteral("VA"), QStringLiteral("kVA")};
    if (maxUom == u"MVA") return {QStringLiteral("VA"), QStringLiteral("kVA"), QStringLiteral("MVA")};
    return {};
}

// Differs from unitsForLoadedRate only for an unknown or empty maximum, which here offers all
// three units.
QStringList unitsForChosenRate(const QString& maxUom) {
    if (maxUom == u"VA" || maxUom == u"kVA") return unitsForLoadedRate(maxUom);
    return unitsForLoadedRate(QStringLiteral("MVA"));
}

double billFigure(const std::optional<QString>& text) {
    if (!text) return 0;
    QString s = *text;
    s.remove(QStringLiteral(".00"));
    bool ok = false;
    const double value = s.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// The member pointer selects which text of the bill is added up. Rounding happens once at the end:
// 10.4 and 10.4 give 21, where rounding each bill first would give 20. A bill without a readable
// figure adds 0.
qint64 billSum(const QList<crm::bill_list::Datum>& bills, std::optional<QString> crm::bill_list::Datum::*figure) {
    double sum = 0;
    for (const auto& bill : bills) sum += billFigure(bill.*figure);
    return static_cast<qint64>(std::round(sum));
}

// Scales the average bill to twelve months: a total of 3000 over 4 bills is 750 each, so 9000. The
// count check prevents a division by zero.
QString yearlyText(qint64 total, qsizetype count) {
    if (count <= 0) return QStringLiteral("0");
    return FormatNumber::convertToComa(static_cast<double>(total) / static_cast<double>(count) * 12.0, 0);
}

QString billFigureText(const std::optional<QString>& text) {
    bool ok = false;
    const double value = text ? text->trimmed().toDouble(&ok) : 0;
    return FormatNumber::convertToComa(ok ? value : 0, 0);
}

// Only the first ten characters are read, so "2024-03-15 00:00:00" gives "March 2024". Unreadable
// text comes back unchanged, and the C locale keeps month names English on any system.
QString monthYear(const QString& date) {
    const QDate day = QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) return date;
    return QLocale::c().toString(day, QStringLiteral("MMMM yyyy"));
}

}  // namespace crmgrid
