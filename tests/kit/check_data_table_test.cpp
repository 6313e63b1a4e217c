#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/ion/text.h"
#include "test_registry.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

// True when no cell of text column `c` would be drawn cut.
bool tableShowsWhole(CheckDataTable& table, int c) {
    const QFontMetrics value(regular5.font());
    const int width = table.view()->columnWidth(table.model()->toModelColumn(c));
    for (int r = 0; r < table.model()->rowCount(); ++r)
        if (value.horizontalAdvance(table.model()->cellText(r, c)) + 12 > width) return false;
    return true;
}

QList<QStringList> tableRows(int count, const QString& longText, const QString& last = QStringLiteral("a")) {
    QList<QStringList> rows;
    for (int r = 0; r < count; ++r) rows.append({QStringLiteral("PR-%1").arg(200 + r), r == count / 2 ? longText : "x", last});
    return rows;
}

}  // namespace

// Column widths of the data table: text columns use what the others leave, and a table that
// widens to its texts scrolls sideways instead of cutting them.
class CheckDataTableTest : public QObject {
    Q_OBJECT
private slots:
    void textColumnsTakeUnusedWidth() {
        // The middle column's share is small, the last one's large and mostly unused.
        CheckDataTable table({.columns = {{"Id", 0.5}, {"Model", 0.5}, {"Notes", 3}}, .ticks = false});
        table.resize(700, 400);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // Many rows, the long one in the middle: it is found among the longest texts measured.
        table.setRows(tableRows(2000, "Huawei SUN2000-100KTL-M1 - NXB-63"));
        QVERIFY(tableShowsWhole(table, 0));
        QVERIFY(tableShowsWhole(table, 1));
        int sum = 0;
        for (int c = 0; c < table.model()->columnCount(); ++c) sum += table.view()->columnWidth(c);
        QVERIFY(sum <= table.view()->viewport()->width());
    }

    void aWideningTableScrollsInsteadOfCutting() {
        // Two texts that together need more than the pane, each well under the widening's bound.
        const QString longText = "Huawei SUN2000-100KTL-M1 - NXB-63 breaker";
        for (const bool widen : {false, true}) {
            CheckDataTable table({.columns = {{"Id", 1}, {"Model", 1}, {"Notes", 1}}, .widenToTexts = widen, .ticks = false});
            table.resize(620, 400);
            table.show();
            QVERIFY(QTest::qWaitForWindowExposed(&table));
            table.setRows(tableRows(3, longText, longText));
            QCOMPARE(tableShowsWhole(table, 1) && tableShowsWhole(table, 2), widen);
            QTRY_COMPARE(table.view()->horizontalScrollBar()->maximum() > 0, widen);
        }
    }
};

QB_TEST(CheckDataTableTest)
#include "check_data_table_test.moc"
