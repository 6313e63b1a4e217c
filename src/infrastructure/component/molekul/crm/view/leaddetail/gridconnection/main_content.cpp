/*
 * Frames a body between two dividers under a title row, and offers a ready-made column of label
 * and value pairs that can serve as that body. The body and action become children of the section
 * through its layouts; the stored pointers serve the accessors.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/main_content.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/item.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QFrame* gridDivider() {
    QFrame* line = gridparts::divider(2);
    line->setObjectName(QStringLiteral("mainContentDivider"));
    return line;
}
}  // namespace

MainContent::MainContent(const QString& title, QWidget* body, QWidget* action, QWidget* parent)
    : QWidget(parent), title_(title), body_(body), action_(action) {
    setObjectName(QStringLiteral("mainContent"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* heading = new KitLabel(title);
    heading->setObjectName(QStringLiteral("mainContentTitle"));
    headingB4.copyWith(KitColor::darkText).applyTo(heading);
    row->addWidget(heading, 1);
    // The title's stretch pushes the action to the right edge; without an action the title has the
    // whole row.
    if (action) row->addWidget(action, 0, Qt::AlignRight | Qt::AlignVCenter);
    v->addLayout(row);
    v->addWidget(gridDivider());
    // Without a body both dividers are still drawn, one right below the other.
    if (body) v->addWidget(body);
    v->addWidget(gridDivider());
}

// The returned column has no parent yet, so the caller must place it in a layout or delete it. The
// closing stretch keeps the items packed at the top when the column is given more height than they
// need; an empty list gives a column with no items.
QWidget* MainContent::itemColumn(const QList<std::pair<QString, QString>>& pairs) {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("itemColumn"));
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (const auto& [label, value] : pairs) v->addWidget(new Item(label, value));
    v->addStretch();
    return column;
}
