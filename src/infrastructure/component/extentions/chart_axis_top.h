#pragma once
// The top of a column chart's value axis: the largest value x 1.2, so the highest column leaves
// room above it; 0 without values (callers count a missing value as 0).
#include <QList>

double chartAxisTop(const QList<double>& values);
// The largest value itself; 0 without values.
double chartLargestValue(const QList<double>& values);
