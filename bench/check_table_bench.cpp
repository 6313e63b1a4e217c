// A 10,000-row sub-category page (the server chooses that page size) in the administration's
// data table model: filling it, ticking every row from the header and asking the header state,
// against filling a plain QStandardItemModel with the same texts and check boxes.
#include "datalayers/models/product/product_rows.h"
#include "infrastructure/component/atom/datatable/check_table_model.h"
#include "infrastructure/component/molekul/product/view/subcategory/sub_category_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <cstdio>

namespace {

// Follows a page of sub-categories through the data table: records become cell texts, the texts
// fill the model, the header ticks all rows and is then asked for its state. rows() supplies ready
// texts to both models, while records() feeds the text step alone, so that step is timed apart
// from the fill. Each round works on new models, and main prints the best time of each step.
constexpr int kRows = 10000;

// The six texts per row follow the order of the columns declared in table(), with an empty one
// last for the action column. Every fifth row is inactive, 2,000 of the 10,000.
QList<QStringList> rows() {
    QList<QStringList> out;
    out.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        out.append({QStringLiteral("HRV"), QStringLiteral("Panel Surya Mono %1 Wp").arg(400 + i % 300), QStringLiteral("Wp"),
                    QStringLiteral("%1.500").arg(1 + i % 97), i % 5 ? QStringLiteral("Active") : QStringLiteral("Inactive"),
                    QString()});
    return out;
}

QList<product::DataSubCategory> records() {
    QList<product::DataSubCategory> out;
    out.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        product::DataSubCategory r;
        r.id = QString::number(i);
        r.name = QStringLiteral("Panel Surya Mono %1 Wp").arg(400 + i % 300);
        r.uoms = QStringLiteral("Wp");
        r.price = QStringLiteral("%1500000.00").arg(1 + i % 97);
        r.status = i % 5 ? QStringLiteral("Active") : QStringLiteral("Inactive");
        // The category is optional and has to exist before its initial can be set; a record
        // without one would get an empty first cell.
        r.category = product::DataCategory{};
        r.category->initial = QStringLiteral("HRV");
        out.append(r);
    }
    return out;
}

// The cell texts of a page, as the sub-category list makes them from its records.
double cells(const QList<product::DataSubCategory>& subs, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    QList<QStringList> out;
    out.reserve(subs.size());
    for (const auto& sub : subs)
        out.append({sub.category ? sub.category->initial.value_or(QString()) : QString(), sub.name.value_or(QString()),
                    sub.uoms.value_or(QString()), SubCategoryView::priceText(sub.price), sub.status.value_or(QString()),
                    QString()});
    // Adding the row count to sink gives the built texts a use; without one, the work could be
    // dropped as having no effect.
    sink += out.size();
    return double(t.nsecsElapsed()) / 1e6;
}

// The large starting values let the first round replace them. Each step keeps its own minimum, so
// the three may come from different rounds.
struct Times {
    double fill = 1e18, tick = 1e18, state = 1e18;
};

void table(const QList<QStringList>& data, Times& best, std::size_t& sink) {
    CheckTableModel model({{QStringLiteral("Main Category (Initial)"), 0.67},
                           {QStringLiteral("SubCategory Name"), 1.2},
                           {QStringLiteral("UoMS"), 0.67},
                           {QStringLiteral("Price/UoMS"), 0.67, CheckCell::Money},
                           {QStringLiteral("Active"), 0.67, CheckCell::Pill},
                           {QStringLiteral("Action"), 0.67, CheckCell::Action}});
    // Counts the signals, which gives each one a receiver to call, so the tick time includes
    // delivering them.
    int told = 0;
    // What a list view connects: one call per changed row.
    QObject::connect(&model, &CheckTableModel::tickChanged, [&told](int, bool) { ++told; });
    QElapsedTimer t;
    t.start();
    model.setRows(data);
    best.fill = std::min(best.fill, double(t.nsecsElapsed()) / 1e6);
    t.restart();
    // Runs on the freshly filled model, and comes before the state loop so that the header is
    // asked about a page that was just ticked.
    model.toggleAll();
    best.tick = std::min(best.tick, double(t.nsecsElapsed()) / 1e6);
    t.restart();
    int checked = 0;
    for (int i = 0; i < 1000; ++i) checked += model.headerState() == Qt::Checked;
    // One call is too short to time alone, so the loop makes 1,000 and the time is divided: 5 ms
    // for the loop is 0.005 ms a call.
    best.state = std::min(best.state, double(t.nsecsElapsed()) / 1e6 / 1000);
    sink += told + checked + model.rowCount();
}

double standard(const QList<QStringList>& data, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    // Seven columns: the check box in column 0, then the six texts, each shifted one to the right
    // by c + 1.
    QStandardItemModel model(int(data.size()), 7);
    for (int r = 0; r < data.size(); ++r) {
        auto* tick = new QStandardItem;
        tick->setCheckable(true);
        // setItem hands the item over to the model, which deletes it, so nothing is freed here.
        model.setItem(r, 0, tick);
        for (int c = 0; c < data[r].size(); ++c) model.setItem(r, c + 1, new QStandardItem(data[r][c]));
    }
    sink += model.rowCount();
    // Read before the model is destroyed, so freeing its 70,000 items is not counted.
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QList<QStringList> data = rows();
    std::size_t sink = 0;
    Times best;
    double plain = 1e18, texts = 1e18;
    // Both inputs are made once before the rounds, so generating them stays out of the times.
    const QList<product::DataSubCategory> subs = records();
    // Interleaved, best of many, so a busy machine slows both sides alike.
    for (int round = 0; round < 15; ++round) {
        table(data, best, sink);
        plain = std::min(plain, standard(data, sink));
        texts = std::min(texts, cells(subs, sink));
    }
    // The total adds the four best times, with the header state counted as a single call.
    std::printf("%d rows: cell texts from the records %.2f ms, fill %.2f ms, tick all from the header %.2f ms, header "
                "state %.4f ms; total %.2f ms; QStandardItemModel fill %.2f ms (sink %zu)\n",
                kRows, texts, best.fill, best.tick, best.state, texts + best.fill + best.tick + best.state, plain, sink);
    return 0;
}
