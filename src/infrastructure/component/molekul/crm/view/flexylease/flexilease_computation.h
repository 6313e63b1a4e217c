#pragma once
// The year-by-year lease-to-own plan of a bid: what the customer pays each year, the cumulative
// saving against the rate table's yearly amounts, and the three summary rows. A plain function of
// its inputs, so both offer views and the tests compute the same figures.
#include <QList>
#include <QString>
#include <QStringList>

namespace flexilease {

// Times ten, rounded with halves away from zero, divided by ten.
double roundTenths(double value);

// The yearly discount for a deposit percentage: 0.1 plus the tenths of d / 100 x 0.9.
double discTarif(int depositPercent);

// One column of the saving chart.
struct FlexiLeaseData {
    int year = 0;  // from 1
    double total = 0;  // cumulative saving after that year, in tenths
    bool operator==(const FlexiLeaseData&) const = default;
};

// One summary row: label left, middle centred, value right.
struct ListFlexilease {
    QString label;
    QString middle;
    QString value;
    bool operator==(const ListFlexilease&) const = default;
};

struct Offer {
    QList<FlexiLeaseData> columns;
    QList<ListFlexilease> summary;  // "Investment", "Deposit", "ROI"
    double currentTotal = 0;  // the cumulative saving after the last year computed
};

// d: deposit percentage; n: years; rateTotals: the rate rows' `total` texts in list order (row i
// is year i + 1); totalFinal: the record's final price in rupiah. Only the years that have a rate
// are computed. Texts that are no number count as 0.
Offer compute(int depositPercent, int years, const QStringList& rateTotals, const QString& totalFinal);

// The text a tapped column shows.
QString savingTooltip(double value);

}  // namespace flexilease
