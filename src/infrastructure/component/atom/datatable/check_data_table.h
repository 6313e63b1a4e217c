#pragma once
// The data table of the administration and billing lists: a fixed header whose first section is
// a tick box for all rows and a tick box in front of each row (a form without ticks leaves both
// out), cells drawn by kind (text, two lines, a coloured status, the "Active" pill, the "IDR"
// price box, a network picture, the host's action widget), at least `minimumWidth` wide (narrower
// views scroll sideways; the pill, price, picture and action columns are never narrower than what
// they draw, the text columns give up the room), and "No data" on a light grey panel while it has
// no rows. Rows are never shown selected. Action and picture widgets are made only for the rows in
// sight, so a page of thousands of rows costs no widget per row.
#include "infrastructure/component/atom/datatable/check_table_model.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QHeaderView;
class QLabel;
class QTableView;
class CheckTableView;

class CheckDataTable : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QList<CheckColumn> columns;
        // The widget of the Action column for `row` (its "Settings" menu).
        std::function<QWidget*(int row)> action;
        int minimumWidth = 600;
        // Also at least as wide as the drawn columns and the text columns' texts (each counted up
        // to 320; a yielding column only its heading): a narrower view scrolls sideways instead of
        // cutting short figures and names.
        bool widenToTexts = false;
        // Without: no tick column and no header tick.
        bool ticks = true;
        int rowHeight = 52;
        // A tap anywhere on a row (not on its tick).
        std::function<void(int row)> onRowTap;
        // Picture cells: this large, kept in this group of the image cache.
        QSize pictureSize{28, 28};
        QString pictureGroup;
    };
    explicit CheckDataTable(Options o, QWidget* parent = nullptr);

    void setRows(QList<QStringList> rows);
    CheckTableModel* model() const { return model_; }
    QTableView* view() const;
    QHeaderView* header() const;
    QLabel* noData() const { return noData_; }
    // The action widget of `row`, made now when it is not yet.
    QWidget* actionWidget(int row);
    // The picture of `row` in the caller's Picture column `column`, made now when it is not yet.
    QWidget* pictureWidget(int row, int column);
    // Where the header's tick box is, in the header's coordinates.
    QRect headerTickRect() const;

private:
    friend class CheckTableView;
    // The cell widget of `row` in model column `modelColumn` (action or picture).
    QWidget* cellWidget(int row, int modelColumn);
    void ensureCellWidgets();
    void measureColumns();
    void layoutColumns();
    // A table too narrow for every text: the yielding columns give up their room first.
    void yieldRoom(QList<int>& widths) const;
    void placeNoData();

    Options o_;
    CheckTableModel* model_;
    CheckTableView* view_;
    QLabel* noData_;
    int actionColumn_ = -1;
    int actionNeed_ = 0;   // the action widget's own width
    QList<int> needs_;     // per column, the width its drawn content needs (0: text, cut to fit)
    QList<int> wants_;     // per text column, the width of its widest text
    QList<int> heads_;     // per text column, the width of its heading
    QList<int> widgetColumns_;  // model columns whose cells are widgets
    QHash<QPair<int, int>, QPointer<QWidget>> cellWidgets_;  // by row and model column
};
