#pragma once
// The billing part of the demo and the energy-data sites it charts.
#include <QStringList>

class FakeBackend;

// The billing API: contracts, invoices, payments, confirmations, banks, billing items, categories.
void installBillingDemo(FakeBackend& backend);
// The month harvest chart of every demo site, on the fixed energy-data server.
void installHarvestChartDemo(FakeBackend& backend);
// The demo's energy-data sites: the approved demo projects' names.
QStringList demoEnergySites();
