#pragma once
// The painted rows of the system-data lists: a model of cells per row (the first in semibold, the
// others regular) with an optional online dot, the delegate that paints them in columns of the
// given shares of the width, and the heading row drawn over the same columns. Every column after
// the first is at least as wide as its widest text (its heading's included), so figures such as
// "215 kWp" are drawn whole; the first column gives up that room and is cut with "…".
#include <QAbstractListModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

class QListView;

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

// One column of a row: its left edge and its width.
struct SystemdataColumn {
    qreal left = 0;
    qreal width = 0;
};

class SystemdataRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 52;
    // The room before the first column, and the dot's share of it.
    static constexpr int kInset = 12;
    static constexpr int kDotRoom = 20;
    static constexpr int kCellGap = 8;
    SystemdataRowDelegate(QList<qreal> shares, SystemdataRowModel* model, QStringList headings = {},
                          QObject* parent = nullptr);
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The columns of a row whose cells run from `left` to `right`.
    QList<SystemdataColumn> columns(qreal left, qreal right) const;
    const QStringList& headings() const { return headings_; }
    // The least width a row needs to draw every column after the first whole.
    int wholeWidth() const;

private:
    // Per column after the first, the width of its widest text; measured again when the rows change.
    const QList<int>& needs() const;

    QList<qreal> shares_;
    QPointer<SystemdataRowModel> model_;
    QStringList headings_;
    mutable QList<int> needs_;
    mutable bool measured_ = false;
};

// The heading row over a list of system-data rows: each heading at the left edge of its column.
class SystemdataHeading : public QWidget {
    Q_OBJECT
public:
    SystemdataHeading(QListView* list, SystemdataRowDelegate* delegate, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // Where heading `i` is drawn, in this widget.
    QRectF headingRect(int i) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QListView> list_;
    SystemdataRowDelegate* delegate_;
};
