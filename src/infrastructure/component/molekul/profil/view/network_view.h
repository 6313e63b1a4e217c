#pragma once
// The "Network" tab of the own profile: the signed-in user's downlines as a tree, with
// "Collapse All" and "Expand All". Building it reloads the network.
#include <QPointer>
#include <QWidget>

#include <memory>

#include "datalayers/models/profil/network_response_model.h"
#include "infrastructure/component/extentions/treeview/tree_node.h"
#include "infrastructure/component/extentions/treeview/tree_view.h"

class ProfileController;
class QScrollArea;
class TreeController;

class NetworkView : public QWidget {
    Q_OBJECT
public:
    explicit NetworkView(ProfileController* controller, QWidget* parent = nullptr);
    ~NetworkView() override;

    // One node per downline, in order, named by its name or, when that is empty or absent, its
    // e-mail; its own downlines are its children, to any depth.
    static QList<TreeNode> toTreeNodes(const QList<profile::Network>& downlines);

    TreeView* tree() const { return tree_; }
    TreeController* treeController() const { return state_.get(); }

private:
    // Reapplies all open or all closed, forgetting nodes toggled by hand, and draws the tree anew.
    void buildTree();
    QPointer<ProfileController> controller_;
    std::unique_ptr<TreeController> state_;
    QScrollArea* area_ = nullptr;
    QPointer<TreeView> tree_;
};
