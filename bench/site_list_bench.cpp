// The monitoring-site register comes as one unpaged array: 5,000 records decoded as the service
// reads them, turned into the page's cell texts and filled into its data table (shown, so the
// first paint counts), against the bare parse of the same body and a plain QStandardItemModel in
// a QTableView with the same texts.
#include "datalayers/service/remote/setting_admin_service.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/molekul/settingadmin/view/systemdata/list_project_system_data_view.h"
#include "platform/record.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdio>

namespace {

// Rows in the generated body and the count printed with the figures, so both stay in step when it
// is changed.
constexpr int kRecords = 5000;

// Varies the fields by index so rows differ while every run gets the same bytes. The day stays
// within 1 to 28, so it exists in every month: i = 59 gives 59 % 28 + 1 = 4 and 59 % 12 + 1 = 12,
// that is "4/12/2021".
QByteArray body() {
    qb::Json list = qb::Json::array();
    for (int i = 0; i < kRecords; ++i)
        list.push_back({{"project_id", "PR-" + std::to_string(200 + i)},
                        {"project_name", "Gudang Cikarang " + std::to_string(i)},
                        {"db_name", "veltaro_site_" + std::to_string(i)},
                        {"start_date", std::to_string(1 + i % 28) + "/" + std::to_string(1 + i % 12) + "/2021"},
                        {"investment", 150000000 + qint64(i) * 1000},
                        {"capacity", 10.5 + i},
                        {"inverter", i % 40},
                        {"chint", i % 7},
                        {"model", {{"inverter", "Sungrow SG50CX"}, {"chint", "NXB-63"}}},
                        {"createdAt", "2021-01-05T08:00:00.000Z"},
                        {"updatedAt", "2021-01-05T08:00:00.000Z"},
                        {"deletedAt", nullptr}});
    return QByteArray::fromStdString(list.dump());
}

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Fastest time of each stage in milliseconds, starting so high that the first round always
// replaces it. Stages are kept separately, so a printed total may join stages from different
// rounds.
struct Best {
    double parse = 1e18, decode = 1e18, cells = 1e18, table = 1e18, plain = 1e18;
};

// Times each stage once and lowers its best. The order matters: the records feed the cell texts,
// and the same texts fill both tables. Sizes go into the sink so the results count as used.
void round(const QByteArray& data, Best& best, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    const qb::Json parsed = qb::parseJson(data);
    best.parse = std::min(best.parse, ms(t));
    sink += parsed.size();

    t.restart();
    // Parses the body again inside the timed span, so this figure already contains a full parse
    // and the release of the temporary JSON.
    const auto records = SettingAdminService::readSiteRecords(qb::parseJson(data));
    best.decode = std::min(best.decode, ms(t));
    // Stops the run on a failed read, before the records are dereferenced below.
    if (!records) std::abort();

    t.restart();
    QList<QStringList> rows;
    rows.reserve(records->size());
    for (const auto& r : *records) rows.append(ListProjectSystemDataView::cellsOf(r) << QString());
    best.cells = std::min(best.cells, ms(t));

    {
        CheckDataTable table({.columns = ListProjectSystemDataView::columns(),
                              .action = [](int) -> QWidget* { return new QWidget; },
                              .ticks = false});
        table.resize(1200, 700);
        table.show();
        // Settles the empty, shown table before the clock restarts, leaving only fill and repaint
        // in the figure.
        QApplication::processEvents();
        t.restart();
        table.setRows(rows);
        // Delivers the pending paint while the clock still runs; without it only the fill would be
        // timed.
        QApplication::processEvents();
        best.table = std::min(best.table, ms(t));
        sink += table.model()->rowCount();
    }

    {
        QTableView view;
        view.resize(1200, 700);
        view.show();
        QApplication::processEvents();
        t.restart();
        QStandardItemModel model(int(rows.size()), 8);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) model.setItem(r, c, new QStandardItem(rows[r][c]));
        // Attached once filled, so the view isn't notified for each item.
        view.setModel(&model);
        QApplication::processEvents();
        best.plain = std::min(best.plain, ms(t));
        sink += model.rowCount();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QByteArray data = body();
    Best best;
    std::size_t sink = 0;
    // Best of several rounds, the sides interleaved, so a busy machine slows both alike.
    for (int i = 0; i < 7; ++i) round(data, best, sink);
    // The bare parse is not added, since decode includes it. With parse 20, decode 30, cells 5,
    // table 15 and plain 30 ms, the total is 50 and the printed ratio 50 / (20 + 30) = 1.00.
    const double ours = best.decode + best.cells + best.table;
    std::printf("%d site records (%.1f MB): bare parse %.1f ms; parse and read %.1f ms, cell texts %.1f ms, data table "
                "fill and paint %.1f ms, total %.1f ms; plain QStandardItemModel in a QTableView %.1f ms; total against "
                "bare parse + plain table %.2fx (sink %zu)\n",
                kRecords, data.size() / 1e6, best.parse, best.decode, best.cells, best.table, ours, best.plain,
                ours / (best.parse + best.plain), sink);
    return 0;
}
