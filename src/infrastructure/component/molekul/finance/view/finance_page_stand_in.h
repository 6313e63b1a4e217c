#pragma once
// What a finance page or pane shows until its content is built: the finance frame (or, in a
// pane, the plain empty state) saying there is nothing yet.
class QWidget;

namespace financestandin {
// `page` becomes a `ContentContainer` titled "Finance" over the empty state.
void fill(QWidget* page);
// The empty state alone.
QWidget* emptyState();
}  // namespace financestandin
