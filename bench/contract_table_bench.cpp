// The finance contract table with a 10,000-row page (a server that ignores `q_paging`): the rows'
// cell texts made from the records and put into the table's model, and the rows in sight drawn,
// against a bare QTableView over a QStandardItemModel of the same texts, filled and drawn.
#include "datalayers/models/finance/response/billing_contract_list_response_model.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdio>

namespace {

constexpr int kContractRows = 10000;
// Both tables get this size, so they have the same area to paint.
const QSize kContractViewSize(1100, 640);

// Builds the records once for both sides. All values follow from the row index, so each run of the
// program measures the same data.
QList<finance::billing_contract_list::Datum> contractRecords() {
    QList<finance::billing_contract_list::Datum> out;
    out.reserve(kContractRows);
    for (int i = 0; i < kContractRows; ++i) {
        finance::billing_contract_list::Datum c;
        c.id = QString::number(i);
        // Padded to five digits with zeros: row 42 becomes "KTR/RENT/2026/00042".
        c.number = QStringLiteral("KTR/RENT/2026/%1").arg(i, 5, 10, QLatin1Char('0'));
        // The month cycles from 01 to 12: row 0 starts on 2026-01-05 and row 11 on 2026-12-05.
        c.startDate = QStringLiteral("2026-%1-05").arg(1 + i % 12, 2, 10, QLatin1Char('0'));
        // Written as a full timestamp, unlike the plain start date, so rowCells meets both forms.
        c.endDate = QStringLiteral("2029-%1-04T00:00:00.000000Z").arg(1 + i % 12, 2, 10, QLatin1Char('0'));
        // Rows 0, 3, 6 and so on are expired, about a third of the page.
        c.status = i % 3 ? qb::Json("Active") : qb::Json("Expired");
        finance::billing_contract_list::Project p;
        p.projectNo = QStringLiteral("PRJ/2026/%1").arg(i);
        finance::billing_contract_list::ContactAddress a;
        a.name = QStringLiteral("PT Kencana Textile %1").arg(i % 97);
        a.address = QStringLiteral("Jl. Raya Ubud No. %1, Gianyar").arg(i % 200);
        // Assignment copies, so the address must be filled before it goes into the project, and
        // the project before it goes into the record.
        p.contactAddress = a;
        c.project = p;
        out.append(c);
    }
    return out;
}

// Returns the fill time and hands the draw time back through `draw`, both in milliseconds. The
// same table is used in all rounds, so setRows replaces the rows of the round before.
double contractTableRun(const QList<finance::billing_contract_list::Datum>& records, CheckDataTable& table,
                        double& draw, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    QList<QStringList> rows;
    rows.reserve(records.size());
    for (const auto& c : records) rows.append(ContractListView::rowCells(c));
    table.setRows(std::move(rows));
    const double fill = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    // grab() paints the widget into a pixmap even though it was never shown. Layout still pending
    // after setRows is counted as drawing.
    const QPixmap shot = table.grab();
    draw = double(t.nsecsElapsed()) / 1e6;
    sink += shot.width() + table.model()->rowCount();
    return fill;
}

// The counterpart of contractTableRun, with the same split into fill and draw. Model and view are
// made inside the fill clock and destroyed on return, so nothing carries over between rounds.
double bareTableRun(const QList<finance::billing_contract_list::Datum>& records, double& draw, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    QStandardItemModel model(int(records.size()), 5);
    for (int r = 0; r < records.size(); ++r) {
        // The same rowCells call as on the other side, so the cost of making the texts is in both
        // fill times.
        const QStringList cells = ContractListView::rowCells(records[r]);
        // The model takes ownership of the items and deletes them when it goes out of scope.
        for (int c = 0; c < cells.size(); ++c) model.setItem(r, c, new QStandardItem(cells[c]));
    }
    QTableView view;
    view.setModel(&model);
    // Matches the rowHeight of 55 given to CheckDataTable; with another height the two sides would
    // draw a different number of rows.
    view.verticalHeader()->setDefaultSectionSize(55);
    view.resize(kContractViewSize);
    const double fill = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    const QPixmap shot = view.grab();
    draw = double(t.nsecsElapsed()) / 1e6;
    sink += shot.width() + model.rowCount();
    return fill;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when QApplication is constructed, so this has to come first. A
    // value already set in the environment is kept; otherwise no display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const auto records = contractRecords();
    // Five columns, in the order in which rowCells supplies the texts.
    CheckDataTable table({.columns = {{QStringLiteral("Project Name"), 1.2, CheckCell::TwoLine},
                                      {QStringLiteral("Contract No"), 1},
                                      {QStringLiteral("Start Contract"), 0.67},
                                      {QStringLiteral("End Contract"), 0.67},
                                      {QStringLiteral("Status"), 1, CheckCell::Status, 80}},
                          .ticks = false,
                          .rowHeight = 55,
                          .onRowTap = [](int) {}});
    table.resize(kContractViewSize);
    std::size_t sink = 0;
    double fill = 1e18, draw = 1e18, bareFill = 1e18, bareDraw = 1e18;
    // Interleaved, best of several, so a busy machine slows both sides alike.
    for (int round = 0; round < 7; ++round) {
        // Shared by both runs: each overwrites it, so its value has to be taken into the matching
        // best before the next run.
        double d = 0;
        fill = std::min(fill, contractTableRun(records, table, d, sink));
        draw = std::min(draw, d);
        bareFill = std::min(bareFill, bareTableRun(records, d, sink));
        bareDraw = std::min(bareDraw, d);
    }
    // The ratio weighs the sums, not the single steps: 40 + 5 ms against 25 + 5 ms prints 1.50.
    std::printf("%d contracts: cells and model %.2f ms, rows in sight drawn %.2f ms; bare QTableView filled %.2f ms, "
                "drawn %.2f ms; ratio (fill + draw) %.2f (sink %zu)\n",
                kContractRows, fill, draw, bareFill, bareDraw, (fill + draw) / (bareFill + bareDraw), sink);
    return 0;
}
