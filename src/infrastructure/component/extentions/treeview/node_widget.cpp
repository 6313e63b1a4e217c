/*
 * Builds the tree as nested widgets: buildNodes makes a column of rows, and an open row calls
 * buildNodes again for its children, so widgets exist only for nodes whose ancestors are open. The
 * open state lives in the TreeController; a click toggles it there, then rebuild redraws the row
 * from it. Rows hold the controller by plain pointer, so it must outlive them. A change made
 * directly on the controller does not redraw existing rows.
 */
#include "infrastructure/component/extentions/treeview/node_widget.h"

#include "infrastructure/component/extentions/treeview/tree_controller.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

QWidget* buildNodes(const QList<TreeNode>& nodes, TreeController* controller, QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("treeNodes"));
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Rows start without a parent; adding them to the layout makes them children of the column,
    // which then owns them.
    for (const TreeNode& n : nodes) v->addWidget(new NodeWidget(n, 40, controller), 0, Qt::AlignLeft);
    return column;
}

NodeWidget::NodeWidget(TreeNode node, qreal indent, TreeController* controller, QWidget* parent)
    : QWidget(parent), node_(std::move(node)), indent_(indent), controller_(controller) {
    setObjectName(QStringLiteral("nodeWidget"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("nodeRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    button_ = new QToolButton(row);
    button_->setObjectName(QStringLiteral("nodeButton"));
    button_->setAutoRaise(true);
    button_->setIconSize(QSize(24, 24));
    button_->setFixedSize(40, 40);
    auto* label = new KitLabel(node_.content, row);
    label->setObjectName(QStringLiteral("nodeContent"));
    regular4.applyTo(label);
    h->addWidget(button_);
    h->addWidget(label);
    h->addStretch();
    v->addWidget(row);
    // A leaf has nothing to open, and a node without a key has no entry to toggle. The toggle must
    // come before rebuild, which reads the new state.
    connect(button_, &QToolButton::clicked, this, [this] {
        if (node_.isLeaf() || !node_.key) return;
        controller_->toggleNodeExpanded(*node_.key);
        rebuild();
    });
    rebuild();
}

void NodeWidget::rebuild() {
    const bool leaf = node_.isLeaf();
    // Without a key or a controller a node counts as closed.
    const bool open = !leaf && node_.key && controller_ && controller_->isNodeExpanded(*node_.key);
    iconName_ = QString::fromLatin1(leaf || open ? personIcon : groupIcon);
    QIcon icon;
    icon.addPixmap(Assets::svgFit(iconName_, 24, 24, std::nullopt, devicePixelRatioF()));
    // A disabled leaf keeps its picture as drawn.
    icon.addPixmap(Assets::svgFit(iconName_, 24, 24, std::nullopt, devicePixelRatioF()), QIcon::Disabled);
    button_->setIcon(icon);
    button_->setEnabled(!leaf);
    // Deletes the nested rows at once. The clicked button sits in this row, outside the deleted
    // column, so it survives its own click. Deeper nodes keep their open state in the controller
    // and get it back when this one reopens. The pointer is cleared because childrenColumn()
    // reports null for a closed node.
    delete children_;
    children_ = nullptr;
    if (open) {
        children_ = new QWidget(this);
        children_->setObjectName(QStringLiteral("nodeChildren"));
        auto* h = new QHBoxLayout(children_);
        // Margins add up through the nesting: with an indent of 40, a grandchild sits 80 to the
        // right.
        h->setContentsMargins(int(indent_), 0, 0, 0);
        h->setSpacing(0);
        h->addWidget(buildNodes(*node_.children, controller_, children_), 0, Qt::AlignLeft);
        // The cast holds because the constructor installs a QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->addWidget(children_);
        // A layout only queues the show of a widget added to a visible parent; show it now so the
        // opened rows are there before the next event turn.
        if (isVisible()) children_->show();
    }
}
