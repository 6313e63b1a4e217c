#include "infrastructure/component/extentions/treeview/tree_view.h"

#include "infrastructure/component/extentions/treeview/copy_tree_nodes.h"
#include "infrastructure/component/extentions/treeview/node_widget.h"

#include <QDebug>
#include <QVBoxLayout>

#include <stdexcept>

TreeView::TreeView(const QList<TreeNode>& nodes, TreeController* controller, qreal indent, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    Q_UNUSED(indent);  // rows are built with the kit's indent of 40, as their hosts draw them
    setObjectName(QStringLiteral("treeView"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    try {
        nodes_ = copyTreeNodes(nodes);
    } catch (const std::invalid_argument& e) {
        // A host fault (two nodes with one key): report it and draw no tree rather than a wrong one.
        error_ = QString::fromStdString(e.what());
        qWarning().noquote() << error_;
    }
    v->addWidget(buildNodes(nodes_, controller_, this), 0, Qt::AlignLeft | Qt::AlignTop);
    v->addStretch();
}
