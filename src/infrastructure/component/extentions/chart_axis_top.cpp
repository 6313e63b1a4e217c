/*
 * Scales the largest value for a chart axis: 5, 50 and 20 give 60.
 */
#include "infrastructure/component/extentions/chart_axis_top.h"

#include <algorithm>

double chartLargestValue(const QList<double>& values) {
    if (values.isEmpty()) return 0;
    return *std::max_element(values.begin(), values.end());
}

double chartAxisTop(const QList<double>& values) { return chartLargestValue(values) * 1.2; }
