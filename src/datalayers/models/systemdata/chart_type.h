#pragma once
// The series kinds of the energy charts.

namespace systemdata {

enum class ChartType { HARVEST, SOURCE, ENJOY, EXCESS };

}  // namespace systemdata
