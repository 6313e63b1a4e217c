#include "infrastructure/component/extentions/chart_axis_top.h"

#include <algorithm>

double chartAxisTop(const QList<double>& values) {
    if (values.isEmpty()) return 0;
    return *std::max_element(values.begin(), values.end()) * 1.2;
}
