#pragma once
// The heading row over a network tree: "Network Tree" on the left, "Collapse All" and
// "Expand All" (dark, 130 by 40) on the right.
#include <functional>

class QHBoxLayout;

QHBoxLayout* treeHeading(std::function<void()> collapseAll, std::function<void()> expandAll);
