#pragma once
// The indexed list's body: the host's rows over a model of its items, jumping straight to a row.
// Group headers are part of the rows, so nothing is laid over the list.
#include <QAbstractListModel>
#include <QListView>

#include <optional>

#include "datalayers/models/contact/contact_helper.h"

namespace qb {
template <class T>
class RxList;
}

class SuspensionListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TagRole = Qt::UserRole + 1, ShowHeaderRole, ItemRole };

    // Shows the first `itemCount` items (all when absent), never more than the list holds; resets
    // whenever the list changes.
    SuspensionListModel(const qb::RxList<contact::ContactHelper>* items, std::optional<int> itemCount,
                        QObject* parent = nullptr);
    void setItemCount(std::optional<int> itemCount);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const contact::ContactHelper* at(int row) const;
    // The first row whose tag is `tag`, or -1.
    int firstRowOf(const QString& tag) const;

private:
    const qb::RxList<contact::ContactHelper>* items_;
    std::optional<int> itemCount_;
};

class SuspensionView : public QListView {
    Q_OBJECT
public:
    SuspensionView(SuspensionListModel* model, QAbstractItemDelegate* itemBuilder, QWidget* parent = nullptr);
    SuspensionListModel* listModel() const { return model_; }
    // Puts `row` at the top at once, without animation.
    void jumpTo(int row);

private:
    SuspensionListModel* model_;
};

Q_DECLARE_METATYPE(const contact::ContactHelper*)
