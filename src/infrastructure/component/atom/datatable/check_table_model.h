#pragma once
// The rows of a data table, by default with a tick box in front of each row: column 0 holds the
// tick, the other columns the caller's cells (a table without ticks has only the caller's). Ticks live here (a new set of rows starts unticked) and each
// change is told through `tickChanged`, so the screen's controller can keep its list of ticked
// records; the header's tick state is kept as a count, so it costs nothing to ask.
#include <QAbstractTableModel>
#include <QStringList>

#include <QColor>

#include <functional>
#include <vector>

enum class CheckCell {
    Text,    // the text, cut with an ellipsis
    Pill,    // "Active" on red when the text is exactly "Active", otherwise "Inactive" on grey
    Money,   // the "IDR" tag and the text
    Boxed,   // the text in a grey-bordered box 80 wide
    Percent, // the text in a grey-bordered box ending in the "%" tag
    Action,  // a widget of the host's (the row's "Settings" menu)
    TwoLine, // "title\ndetail[\nmore]": a semibold title over regular lines, each cut with an ellipsis
    Status,  // the text in semibold 14 in the colour the column's `tone` gives it
    Picture, // the picture at the text's address, a widget of the table's (an empty box when none loads)
};

struct CheckColumn {
    QString title;
    qreal flex = 1;  // share of the width left by the tick column and the fixed columns
    CheckCell cell = CheckCell::Text;
    // A width of its own instead of a share (0: a share).
    int fixedWidth = 0;
    // The colour of a Status cell's text; absent: green for exactly "Active", red otherwise.
    std::function<QRgb(const QString&)> tone;
    // A text column of long free texts (names): when the table is too narrow for every text, it
    // gives up its room first, down to its heading, so short figures, dates and headings stay whole.
    bool yields = false;
};

class CheckTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // True for a pill that reads "Active".
    static constexpr int ActiveRole = Qt::UserRole + 1;
    // The row's name (rows are painted, not widgets), on every cell of the row; also its
    // accessible text.
    static constexpr int RowNameRole = Qt::UserRole + 2;

    explicit CheckTableModel(QList<CheckColumn> columns, QObject* parent = nullptr, bool ticks = true);

    // Replaces every row; one text per caller column, in order. All rows start unticked.
    void setRows(QList<QStringList> rows);
    // One name per row, in order, for the rows set now or later (empty: none).
    void setRowNames(QStringList names);
    // The row named `name`, or -1.
    int rowNamed(const QString& name) const { return int(rowNames_.indexOf(name)); }

    const QList<CheckColumn>& columns() const { return columns_; }
    // The caller's column `c` as a model column of a table with ticks (the tick column comes first).
    static int modelColumn(int c) { return c + 1; }
    // The same for this table, with or without ticks.
    int toModelColumn(int c) const { return c + first_; }
    bool hasTicks() const { return first_ == 1; }
    // The colour a Status cell of caller column `c` shows `text` in.
    QRgb toneOf(int c, const QString& text) const;
    QString cellText(int row, int column) const;

    bool isTicked(int row) const;
    // Ticks or unticks one row as a tap on its box would.
    void setTicked(int row, bool ticked);
    int tickedCount() const { return ticked_; }
    // Checked when every row is ticked, partly when some are, unchecked otherwise (and without rows).
    Qt::CheckState headerState() const;
    // The header's tick: ticks every row when not all are ticked, unticks every row otherwise.
    void toggleAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void tickChanged(int row, bool ticked);
    void headerStateChanged();

private:
    bool tick(int row, bool ticked);

    QList<CheckColumn> columns_;
    int first_ = 1;
    QList<QStringList> rows_;
    QStringList rowNames_;
    std::vector<char> ticks_;
    int ticked_ = 0;
};
