#include "flexilease_computation.h"

#include "infrastructure/component/extentions/format_number.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace flexilease {
namespace {

double number(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString withPoint(double value) {
    return QString::number(value, 'f', 1);
}

}  // namespace

double roundTenths(double value) {
    // std::round rounds halves away from zero.
    return std::round(value * 10.0) / 10.0;
}

double discTarif(int depositPercent) {
    return 0.1 + roundTenths(depositPercent / 100.0 * 0.9);
}

Offer compute(int depositPercent, int years, const QStringList& rateTotals, const QString& totalFinal) {
    Offer offer;
    const double d = depositPercent;
    const double price = number(totalFinal);
    const double depositAmount = d / 100.0 * price;
    // The deposit in the unit of the yearly totals: the figure the money formatter shows.
    const double depositTerm = FormatNumber::idrFormaterVeltaro(depositAmount);
    const double disc = discTarif(depositPercent);

    // Kept local and handed out once, so writing it to an observable cannot start another run.
    double currentTotal = 0.0;
    const int count = std::clamp(years, 0, int(rateTotals.size()));
    for (int i = 0; i < count; ++i) {
        const double yearly = number(rateTotals.at(i));
        double pay = yearly * (1.0 - disc);
        if (i == 0) pay += depositTerm;
        currentTotal = currentTotal + roundTenths(yearly - roundTenths(pay));
        offer.columns.append({i + 1, roundTenths(currentTotal)});
    }
    offer.currentTotal = currentTotal;

    const QString percent = QString::number(depositPercent) + QLatin1Char('%');
    offer.summary.append({QStringLiteral("Investment"), QString(), FormatNumber::convertToIdr(price)});
    offer.summary.append({QStringLiteral("Deposit"), percent, FormatNumber::convertToIdr(depositAmount)});
    if (depositPercent == 0) {
        offer.summary.append({QStringLiteral("ROI"), percent, QStringLiteral("0,00 IDR")});
    } else {
        // A deposit that shows as 0 (a final price of 0) has no return to divide by.
        const double r = depositTerm == 0 ? 0.0 : roundTenths(roundTenths(currentTotal) / depositTerm * 100.0);
        const QString value = depositTerm == 0 ? QStringLiteral("0,00 IDR")
                                               : FormatNumber::convertToIdr(depositAmount * r / 100.0);
        offer.summary.append({QStringLiteral("ROI"), withPoint(r) + QLatin1Char('%'), value});
    }
    return offer;
}

QString savingTooltip(double value) {
    return QStringLiteral("Cummulative saving: ") + withPoint(value);
}

}  // namespace flexilease
