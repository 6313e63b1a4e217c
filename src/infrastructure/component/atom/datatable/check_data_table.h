#pragma once
// The data table of the administration and billing lists: a fixed header whose first section is
// a tick box for all rows and a tick box in front of each row (a form without ticks leaves both
// out), cells drawn by kind (text, two lines, a coloured status, the "Active" pill, the "IDR"
// price box, the host's action widget), at least `minimumWidth` wide (narrower views scroll
// sideways; the pill, price and action columns are never narrower than what they draw, the text
// columns give up the room), and "No data" on a light grey panel while it has no rows. Rows are never shown
// selected. Action widgets are made only for the rows in sight, so a page of thousands of rows
// costs no widget per row.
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
        // Without: no tick column and no header tick.
        bool ticks = true;
        int rowHeight = 52;
        // A tap anywhere on a row (not on its tick).
        std::function<void(int row)> onRowTap;
    };
    explicit CheckDataTable(Options o, QWidget* parent = nullptr);

    void setRows(QList<QStringList> rows);
    CheckTableModel* model() const { return model_; }
    QTableView* view() const;
    QHeaderView* header() const;
    QLabel* noData() const { return noData_; }
    // The action widget of `row`, made now when it is not yet.
    QWidget* actionWidget(int row);
    // Where the header's tick box is, in the header's coordinates.
    QRect headerTickRect() const;

private:
    friend class CheckTableView;
    void ensureActions();
    void measureColumns();
    void layoutColumns();
    void placeNoData();

    Options o_;
    CheckTableModel* model_;
    CheckTableView* view_;
    QLabel* noData_;
    int actionColumn_ = -1;
    int actionNeed_ = 0;   // the action widget's own width
    QList<int> needs_;     // per column, the width its drawn content needs (0: text, cut to fit)
    QList<int> wants_;     // per text column, the width of its widest text
    QHash<int, QPointer<QWidget>> actions_;
};
