#pragma once
// The painted rows of the system-data lists: a model of cells per row (the first in semibold, the
// others regular) with an optional online dot, and the delegate that paints them in columns of
// the given shares of the width.
#include <QAbstractListModel>
#include <QStyledItemDelegate>

struct SystemdataRow {
    QStringList cells;
    // -1: no dot; 0: offline (grey); 1: online (green).
    int online = -1;
};

class SystemdataRowModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int OnlineRole = Qt::UserRole + 1;
    using QAbstractListModel::QAbstractListModel;
    void setRows(QList<SystemdataRow> rows);
    const QList<SystemdataRow>& rows() const { return rows_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<SystemdataRow> rows_;
};

class SystemdataRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 52;
    SystemdataRowDelegate(QList<qreal> shares, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), shares_(std::move(shares)) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QList<qreal> shares_;
};
