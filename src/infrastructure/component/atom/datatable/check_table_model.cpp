/*
 * Holds the table's texts and the tick of each row, and answers the view, the delegate and the
 * header from them. Ticks sit in an extra model column 0 when enabled, so the caller's columns are
 * shifted by first_. Every tick change goes through tick(), which keeps the running count ticked_
 * right; headerState() reads that count instead of walking the rows.
 */
#include "infrastructure/component/atom/datatable/check_table_model.h"

#include "infrastructure/component/atom/label/kit_label.h"
#include "infrastructure/component/ion/color.h"

CheckTableModel::CheckTableModel(QList<CheckColumn> columns, QObject* parent, bool ticks)
    : QAbstractTableModel(parent), columns_(std::move(columns)), first_(ticks ? 1 : 0) {}

// The column's own tone callback wins; otherwise exactly "Active" is green and any other text red.
QRgb CheckTableModel::toneOf(int c, const QString& text) const {
    if (c >= 0 && c < columns_.size() && columns_[c].tone) return columns_[c].tone(text);
    return text == QLatin1String("Active") ? KitColor::successGreen : KitColor::brandRed;
}

void CheckTableModel::setRows(QList<QStringList> rows) {
    // Read before the reset clears the count. Without earlier ticks the header was unticked and
    // stays so, which needs no signal.
    const bool hadTicks = ticked_ > 0;
    beginResetModel();
    rows_ = std::move(rows);
    // ticks_ must have one entry per row, because the other methods check a row against rows_
    // only.
    ticks_.assign(size_t(rows_.size()), 0);
    ticked_ = 0;
    endResetModel();
    if (hadTicks || rows_.isEmpty()) emit headerStateChanged();
}

// Names belong to row numbers and outlive setRows(), so rows in a new order need new names.
void CheckTableModel::setRowNames(QStringList names) {
    rowNames_ = std::move(names);
}

// A row with fewer texts than columns reads as empty in the missing ones.
QString CheckTableModel::cellText(int row, int column) const {
    if (row < 0 || row >= rows_.size()) return {};
    const QStringList& cells = rows_[row];
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

bool CheckTableModel::isTicked(int row) const {
    return row >= 0 && row < rows_.size() && ticks_[size_t(row)];
}

// Returns false when nothing changes, so no row is counted twice. It emits only tickChanged; the
// callers send the signals for the view and the header, which lets toggleAll() send them once.
bool CheckTableModel::tick(int row, bool ticked) {
    if (row < 0 || row >= rows_.size() || bool(ticks_[size_t(row)]) == ticked) return false;
    ticks_[size_t(row)] = ticked;
    ticked_ += ticked ? 1 : -1;
    emit tickChanged(row, ticked);
    return true;
}

void CheckTableModel::setTicked(int row, bool ticked) {
    if (!hasTicks() || !tick(row, ticked)) return;
    const QModelIndex i = index(row, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
    emit headerStateChanged();
}

Qt::CheckState CheckTableModel::headerState() const {
    if (rows_.isEmpty() || ticked_ == 0) return Qt::Unchecked;
    return ticked_ == rows_.size() ? Qt::Checked : Qt::PartiallyChecked;
}

void CheckTableModel::toggleAll() {
    if (!hasTicks() || rows_.isEmpty()) return;
    // A partly ticked table becomes fully ticked: with 3 of 5 ticked, two rows change. Slots on
    // tickChanged run inside the loop and see the count on its way.
    const bool target = ticked_ != rows_.size();
    for (int r = 0; r < rows_.size(); ++r) tick(r, target);
    emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, 0), {Qt::CheckStateRole});
    emit headerStateChanged();
}

int CheckTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int CheckTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size()) + first_;
}

QVariant CheckTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    // Answered before the tick column is split off, so a row's name is available from any of its
    // cells.
    if (role == RowNameRole || (role == Qt::AccessibleTextRole && !rowNames_.isEmpty())) return rowNames_.value(index.row());
    if (hasTicks() && index.column() == 0) {
        if (role == Qt::CheckStateRole) return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    const int c = index.column() - first_;
    const QString text = cellText(index.row(), c);
    const CheckCell kind = columns_[c].cell;
    const bool active = text == QLatin1String("Active");
    switch (role) {
    // For a Picture column this text is the URL that the table loads the image from.
    case Qt::DisplayRole:
        if (kind == CheckCell::Action) return {};
        // Any text but exactly "Active" reads as "Inactive", an empty one included.
        if (kind == CheckCell::Pill) return active ? QStringLiteral("Active") : QStringLiteral("Inactive");
        // The cell draws its text as typed; only its tooltip is the escaped markup of one.
        return text;
    case Qt::ToolTipRole:
        if (kind == CheckCell::Action) return {};
        if (kind == CheckCell::Pill) return active ? QStringLiteral("Active") : QStringLiteral("Inactive");
        return KitText::toolTip(text);
    case ActiveRole:
        return active;
    default:
        return {};
    }
}

bool CheckTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!hasTicks() || !index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) return false;
    // Any value but Checked unticks the row. The result is true even when the row already had that
    // state.
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags CheckTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Not selectable, but enabled, so clicks are still reported.
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (hasTicks() && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant CheckTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The tick column gives -1 here and so has no title; the header draws its box instead.
    const int c = section - first_;
    if (orientation != Qt::Horizontal || c < 0 || c >= columns_.size()) return {};
    if (role == Qt::DisplayRole) return columns_[c].title;
    return {};
}
