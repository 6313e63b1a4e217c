/*
 * Shows one site either as live power cards or as energy charts with totals, with `isStream`
 * choosing the mode. The constructor builds both modes once and then ties groups of controller
 * signals to four redraws: showMode(), showLive(), buildCharts() and showTotals(). showLive() only
 * changes the texts of existing labels, while the charts, the totals and the buttons are thrown
 * away and built again. The charts read their series through `source_`, and a range of periods
 * turns each single chart into a row of charts, one per period.
 */
#include "infrastructure/component/molekul/systemdata/system_data_detail_content.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/loading/loading_text.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/systemdata/chart_column.h"
#include "infrastructure/component/molekul/systemdata/date_system_data.h"
#include "infrastructure/component/molekul/systemdata/systemdata_chart_source.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using systemdata::ChartType;
constexpr TextStyle kDetailButtonText{13, QFont::DemiBold};

// Two decimals in Indonesian notation: 12345.6 becomes "12.345,60".
QString detailNumber(double v) { return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(v, 'f', 2); }
// Keeps missing apart from zero: no value gives "-", a value of 0 gives "0,00" with the unit.
QString detailNumber(const std::optional<double>& v, const char* unit) {
    return v ? detailNumber(*v) + QString::fromLatin1(unit) : QStringLiteral("-");
}

// The value is text and is shown as received, without number formatting. "3.2" with unit "kW"
// gives "3.2 kW", and without a unit the value stands alone with no trailing space.
QString liveReading(const std::optional<systemdata::power_detail::Daily>& r) {
    if (!r || !r->value) return QStringLiteral("-");
    const QString unit = r->unit.value_or(QString());
    return unit.isEmpty() ? *r->value : *r->value + u' ' + unit;
}

// Voltage comes first, then current, as in "230 V / 4 A". A missing half keeps its place, giving
// "- / 4 A", while a missing phase is a single "-".
QString livePhase(const std::optional<systemdata::power_detail::U>& phase) {
    if (!phase) return QStringLiteral("-");
    return liveReading(phase->voltage) + QStringLiteral(" / ") + liveReading(phase->current);
}

// `online` comes as 1 or 0 (a number, a text or a flag).
QString liveOnline(const qb::Any& v) {
    if (v.is_null()) return QStringLiteral("-");
    // Text counts as online unless it is "0" or empty, and a number unless it is zero. A value of
    // another kind, such as a list, leaves `on` false and reads "Offline".
    bool on = false;
    if (v.is_boolean()) on = v.get<bool>();
    else if (v.is_number()) on = v.get<double>() != 0;
    else if (v.is_string()) on = v.get<std::string>() != "0" && !v.get<std::string>().empty();
    return on ? QStringLiteral("Online") : QStringLiteral("Offline");
}

// An empty list sums to 0.
double detailSum(const QList<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return sum;
}

// `key` goes into the object names of a chart, its title and its loading text, while `caption` is
// the heading the user reads.
struct DetailChartKind {
    ChartType type;
    const char* key;
    const char* caption;
};
// The cards appear in this order from top to bottom.
constexpr DetailChartKind kDetailCharts[] = {
    {ChartType::HARVEST, "Harvest", "Sun Harvest (kWh)"},
    {ChartType::SOURCE, "Source", "Source: Grid Import and Sun Direct (kWh)"},
    {ChartType::ENJOY, "Enjoy", "Enjoyed Energy (kWh)"},
    {ChartType::EXCESS, "Excess", "Excess Energy (kWh)"},
};

// Source and enjoy share one refresh flag. Harvest leaves the switch and takes the last return,
// which also serves as the fallback. The result refers to a field of the controller, so it is
// valid only as long as the controller lives.
const qb::RxRead<bool>& detailChartFlag(const SystemdataController& c, ChartType type) {
    switch (type) {
    case ChartType::SOURCE:
    case ChartType::ENJOY: return c.chart.isRefreshSourceChart;
    case ChartType::EXCESS: return c.chart.isRefreshExcessChart;
    case ChartType::HARVEST: break;
    }
    return c.chart.isRefreshHarvestChart;
}

QLabel* detailHeading(const QString& text, const QString& name) {
    auto* label = new KitLabel(text);
    label->setObjectName(name);
    headingSemi5.copyWith(KitColor::darkText).applyTo(label);
    return label;
}

}  // namespace

SystemDataDetailContent::SystemDataDetailContent(SystemdataController* controller, QWidget* parent)
    : QWidget(parent), c_(controller), source_(std::make_unique<SystemdataChartSource>(controller)) {
    setObjectName(QStringLiteral("SystemDataDetailContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    buttons_ = new QHBoxLayout;
    column->addLayout(buttons_);

    // Live cards: one per reading, in a grid of four.
    live_ = new QWidget;
    live_->setObjectName(QStringLiteral("systemDataLive"));
    auto* grid = new QGridLayout(live_);
    grid->setSpacing(12);
    // An empty model still yields the full list of names, so the cards and the later readings come
    // from the same function and match by index.
    const auto names = liveValues({});
    for (int i = 0; i < names.size(); ++i) {
        auto* card = new QWidget;
        auto* v = new QVBoxLayout(card);
        auto* title = new KitLabel(names[i].first);
        regular5.copyWith(KitColor::grey).applyTo(title);
        auto* value = new KitLabel(QStringLiteral("-"));
        // Spaces and hyphens are dropped from the object name: "On-Grid Power" becomes
        // "liveValueOnGridPower".
        value->setObjectName(QStringLiteral("liveValue") + QString(names[i].first).remove(u' ').remove(u'-'));
        headingSemi3.copyWith(KitColor::darkText).applyTo(value);
        // A narrow card (four in a row at the window's least width) wraps the three phase
        // figures and the reading time instead of cutting their units.
        title->setWordWrap(true);
        value->setWordWrap(true);
        v->addWidget(title);
        v->addWidget(value);
        liveLabels_.append(value);
        // Fills row by row: the tenth reading, i = 9, lands in row 2, column 1.
        grid->addWidget(new CardVeltaro({.child = card}), i / 4, i % 4);
    }
    for (int col = 0; col < 4; ++col) grid->setColumnStretch(col, 1);
    // The row after the last card takes the spare height, which keeps the cards together at the
    // top.
    grid->setRowStretch(grid->rowCount(), 1);
    column->addWidget(live_, 1);

    // Charts mode: the period row over the scrolling charts and totals.
    charts_ = new QWidget;
    charts_->setObjectName(QStringLiteral("systemDataChartsMode"));
    auto* chartsColumn = new QVBoxLayout(charts_);
    chartsColumn->setContentsMargins(0, 0, 0, 0);
    // No callbacks are passed, so OK and Cancel in the period dialog keep their default behaviour.
    chartsColumn->addWidget(new DateSystemData(controller), 0, Qt::AlignLeft);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("systemDataChartsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    chartColumn_ = new QVBoxLayout(body);
    chartColumn_->setContentsMargins(0, 0, 8, 0);
    // The totals sit above the closing stretch, and buildCharts() inserts its block at index 0, so
    // the charts come before the totals.
    totals_ = new QVBoxLayout;
    chartColumn_->addLayout(totals_);
    chartColumn_->addStretch();
    scroll->setWidget(body);
    chartsColumn->addWidget(scroll, 1);
    column->addWidget(charts_, 1);

    // Without a controller the layout stands, but nothing is connected or filled.
    if (!controller) return;
    // The full-screen, project and site-location signals belong here because showMode() also
    // rebuilds the buttons, whose presence and texts depend on them.
    for (auto* sig : {controller->isStream.signal(), controller->project.indexPR.signal(), controller->isFullScreen.signal(),
                      controller->isFromSiteLocation.signal()})
        connect(sig, &qb::RxSignal::changed, this, [this] { showMode(); });
    connect(controller, &SystemdataController::eventStream, this, [this] { showLive(); });
    // The groups and their captions follow the applied range, its kind and its first day.
    for (auto* sig : {controller->rangeCount.signal(), controller->periodType.signal(), controller->startDateDay.signal()})
        connect(sig, &qb::RxSignal::changed, this, [this] { buildCharts(); });
    // These fields trigger a rebuild of the totals. The per-period lists that showTotals() also
    // reads are not among them; the end of a chart run, seen through `isRefreshChart`, brings
    // their values in.
    for (auto* sig : {controller->chart.isRefreshChart.signal(), controller->chart.detailSystemData.signal(),
                      controller->expandTotals.signal(), controller->chart.sumHarvest.signal(),
                      controller->chart.sumEnjoy.signal(), controller->chart.sumExcess.signal()})
        connect(sig, &qb::RxSignal::changed, this, [this] { showTotals(); });
    // The first drawing uses the values the controller already holds.
    buildCharts();
    showTotals();
    showLive();
    showMode();
}

// Defined here, where SystemdataChartSource is a complete type, because unique_ptr needs that to
// delete it.
SystemDataDetailContent::~SystemDataDetailContent() = default;

// The list has the same length and order for every input, with "-" in place of a missing reading.
// showLive() relies on this, since it matches values to labels by position.
QList<QPair<QString, QString>> SystemDataDetailContent::liveValues(const systemdata::PowerDetailResponseModel& f) {
    // Takes a pointer to one of the grid's phase members, so the check for a missing grid is
    // written once for all three phases.
    const auto phase = [&f](auto member) {
        return f.grid ? livePhase(f.grid.value().*member) : QStringLiteral("-");
    };
    using G = systemdata::power_detail::Grid;
    // `time` stays empty without a timestamp, and an empty text is shown as "-" below.
    QString time;
    if (f.ts) time = FormatTimeString::asSent(*f.ts, QStringLiteral("dd MMM yyyy HH:mm:ss"));
    return {
        {QStringLiteral("PV Input Power"), liveReading(f.pvInputTotalPower)},
        {QStringLiteral("On-Grid Power"), liveReading(f.onGridActivePower)},
        {QStringLiteral("Energy Today"), liveReading(f.daily)},
        {QStringLiteral("Grid Power"), f.grid ? liveReading(f.grid->power) : QStringLiteral("-")},
        {QStringLiteral("Phase U"), phase(&G::u)},
        {QStringLiteral("Phase V"), phase(&G::v)},
        {QStringLiteral("Phase W"), phase(&G::w)},
        {QStringLiteral("Status"), f.status ? liveOnline(f.status->online) : QStringLiteral("-")},
        {QStringLiteral("Inverter"),
         f.status && f.status->inverter ? (*f.status->inverter == u"0" ? QStringLiteral("Inactive") : QStringLiteral("Active"))
                                        : QStringLiteral("-")},
        {QStringLiteral("Reading Time"), time.isEmpty() ? QStringLiteral("-") : time},
    };
}

void SystemDataDetailContent::showLive() {
    if (!c_) return;
    const auto values = liveValues(c_->chart.powerDetail());
    for (int i = 0; i < values.size() && i < liveLabels_.size(); ++i) liveLabels_[i]->setText(values[i].second);
}

// Exactly one of the two modes is visible. Without a controller it is the charts.
void SystemDataDetailContent::showMode() {
    const bool stream = c_ && c_->isStream();
    live_->setVisible(stream);
    charts_->setVisible(!stream);
    showButtons();
}

// Rebuilds the button row from nothing. The widgets go through deleteLater() because this can run
// from inside a press of one of these very buttons: the mode button changes `isStream`, whose
// signal leads back here. The layout items are not QObjects and are deleted directly.
void SystemDataDetailContent::showButtons() {
    while (QLayoutItem* item = buttons_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    // The leading stretch pushes the buttons to the right edge.
    buttons_->addStretch();
    if (!c_) return;
    QPointer<SystemdataController> c = c_;
    // With `indexPR` at 0 there is no mode button.
    if (c_->project.indexPR() != 0) {
        const bool stream = c_->isStream();
        auto* mode = new ElevatedVeltaroButton({.text = stream ? QStringLiteral("Show Charts") : QStringLiteral("Show Live Power"),
                                                .textStyle = kDetailButtonText,
                                                .textColor = KitColor::white,
                                                .backgroundColor = KitColor::brandRed,
                                                .onPressed =
                                                    [c] {
                                                        if (!c) return;
                                                        // The mode is read again at the press, not taken
                                                        // from `stream`, so the button acts on the state of
                                                        // that moment.
                                                        if (c->isStream()) c->showChartsMode();
                                                        else c->showLiveCardsMode();
                                                    },
                                                .shape = 8,
                                                .width = 150,
                                                .height = 36});
        mode->setObjectName(QStringLiteral("systemDataMode"));
        buttons_->addWidget(mode);
    }
    // A page reached from the site location gets no full-screen button.
    if (!c_->isFromSiteLocation()) {
        auto* full = new OutlinedVeltaroButton({.text = c_->isFullScreen() ? QStringLiteral("Exit Full Screen")
                                                                          : QStringLiteral("Full Screen"),
                                                .textStyle = kDetailButtonText,
                                                .borderColor = KitColor::brandRed,
                                                .onPressed =
                                                    [c] {
                                                        if (c) c->toggleFullScreen();
                                                    },
                                                .shape = 8,
                                                .width = 150,
                                                .height = 36});
        full->setObjectName(QStringLiteral("systemDataFullScreen"));
        buttons_->addWidget(full);
    }
}

// Replaces the whole chart block, because the number of charts and their captions depend on the
// range. The old block is deleted once control returns to the event loop, and the new one goes in
// at index 0, above it and the totals.
void SystemDataDetailContent::buildCharts() {
    if (chartBlock_) chartBlock_->deleteLater();
    chartBlock_ = new QWidget;
    chartBlock_->setObjectName(QStringLiteral("systemDataChartBlock"));
    auto* block = new QVBoxLayout(chartBlock_);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(12);
    chartColumn_->insertWidget(0, chartBlock_);
    if (!c_) return;
    // A range shows one group per period, all on the range's shared axis top.
    const int groups = c_->rangeCount() > 0 ? c_->rangeCount() + 1 : 0;
    // Type 1 is monthly, and every other value is drawn as daily, so the yearly period is not used
    // here.
    const int period = c_->periodType() == 1 ? 1 : 0;
    for (const DetailChartKind& kind : kDetailCharts) {
        auto* card = new QWidget;
        auto* v = new QVBoxLayout(card);
        auto* head = new QHBoxLayout;
        head->addWidget(detailHeading(QString::fromLatin1(kind.caption), QStringLiteral("chartTitle") + QString::fromLatin1(kind.key)));
        auto* loading = new LoadingText;
        loading->setObjectName(QStringLiteral("chartLoading") + QString::fromLatin1(kind.key));
        head->addWidget(loading);
        head->addStretch();
        v->addLayout(head);
        const qb::RxRead<bool>& flag = detailChartFlag(*c_, kind.type);
        // The flag may already be on when the block is built, so the text is set once before
        // listening for changes.
        loading->setVisible(flag());
        // `flag` refers to the controller's own field, not to a local copy, so capturing it by
        // reference stays valid after this function returns. The label is handed over as the
        // listener's context because a rebuild deletes it.
        flag.listen(loading, [loading, &flag] { loading->setVisible(flag()); });
        if (groups == 0) {
            // The caption is a space on purpose: an empty one would bring back the chart's default
            // caption under a card that already has a heading.
            auto* chart = new ChartColumn(source_.get(), c_, {.period = period, .type = kind.type, .caption = QStringLiteral(" ")});
            chart->setObjectName(QStringLiteral("chart") + QString::fromLatin1(kind.key));
            v->addWidget(chart);
        } else {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            const QDate first = QDate::fromString(c_->startDateDay(), QStringLiteral("yyyy-MM-dd"));
            // A `rangeCount` of 2 makes three groups, as the first period is not counted in it. A
            // daily range from 30 January is then captioned 30 January, 31 January and 1 February.
            for (int i = 0; i < groups; ++i) {
                // Each date is counted from the first day, not from the previous group. Where a
                // month is too short, addMonths() falls back to its last day, so 31 January plus
                // one month is still in February and the next group is still in March. An invalid
                // first day gives plain numbers from 1 as captions.
                const QDate at = period == 1 ? first.addMonths(i) : first.addDays(i);
                auto* chart = new ChartColumn(
                    source_.get(), c_,
                    {.period = period,
                     .type = kind.type,
                     .index = i,
                     .caption = at.isValid() ? DatePattern::format(at, period == 1 ? QStringLiteral("MMM yyyy")
                                                                                    : QStringLiteral("dd MMM"))
                                             : QString::number(i + 1)});
                chart->setObjectName(QStringLiteral("chart%1_%2").arg(QString::fromLatin1(kind.key)).arg(i));
                row->addWidget(chart, 1);
            }
            v->addLayout(row);
        }
        block->addWidget(new CardVeltaro({.child = card}));
    }
}

// Rebuilds all sections on each change, including the opening or closing of one. As in
// showButtons(), the old widgets are deleted later because a press on a section's toggle can lead
// here.
void SystemDataDetailContent::showTotals() {
    while (QLayoutItem* item = totals_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    if (!c_) return;
    const SystemdataController& c = *c_;
    const bool range = c.rangeCount() > 0;
    // A range adds up its energies and averages its ratios and shares.
    const auto total = [range](const qb::RxRead<double>& one, const qb::GroupRxList<double>& list) {
        // For a range, period sums of 10 and 5.5 give 15.5. For one period the single field is
        // used and the list is ignored.
        return range ? detailSum(list()) : one();
    };
    const auto mean = [range](const qb::RxRead<double>& one, const qb::GroupRxList<double>& list) {
        // Ratios of 80 and 90 give 85. An empty list gives 0, which avoids a division by zero.
        return range ? (list.isEmpty() ? 0.0 : detailSum(list()) / double(list.size())) : one();
    };
    const systemdata::DetailSysdat d = c.chart.detailSystemData();
    // A section's position here is its index in `expandTotals` and in the object names, so moving
    // a section also moves which open state it gets.
    const QList<QPair<QString, QList<QPair<QString, QString>>>> sections{
        {QStringLiteral("Site Details"),
         {{QStringLiteral("Capacity"), detailNumber(d.capacity, " kWp")},
          {QStringLiteral("Active Since"), d.activeSince.value_or(QStringLiteral("-"))},
          {QStringLiteral("Today Harvest"), detailNumber(d.todayHarvestEnergy, " kWh")},
          {QStringLiteral("Total Harvest"), detailNumber(d.totalHarvestEnergy, " kWh")},
          {QStringLiteral("PLN Price"), detailNumber(d.plnPrice, " IDR/kWh")},
          {QStringLiteral("Saving"), detailNumber(d.savingToday, " IDR")},
          {QStringLiteral("Saving Since Activation"), detailNumber(d.savingSinceSystemActivation, " IDR")}}},
        {QStringLiteral("Period Totals"),
         {{QStringLiteral("Harvest"), detailNumber(total(c.chart.sumHarvest, c.chart.sumHarvestList)) + QStringLiteral(" kWh")},
          {QStringLiteral("Harvest Ratio"), detailNumber(mean(c.chart.harvestRatio, c.chart.harvestRatioList))},
          {QStringLiteral("Enjoyed"), detailNumber(total(c.chart.sumEnjoy, c.chart.sumEnjoyList)) + QStringLiteral(" kWh")},
          {QStringLiteral("Excess"), detailNumber(total(c.chart.sumExcess, c.chart.sumExcessList)) + QStringLiteral(" kWh")}}},
        {QStringLiteral("Sources"),
         {{QStringLiteral("Grid Import"), detailNumber(total(c.chart.sourceImport, c.chart.sourceImportList))},
          {QStringLiteral("Sun Direct"), detailNumber(total(c.chart.sourceSunDirect, c.chart.sourceSunDirectList))},
          {QStringLiteral("Genset"), detailNumber(total(c.chart.sourceGenset, c.chart.sourceGensetList))},
          {QStringLiteral("Store"), detailNumber(total(c.chart.sourceStore, c.chart.sourceStoreList))}}},
        {QStringLiteral("Excess Shares"),
         {{QStringLiteral("Export"), detailNumber(mean(c.chart.excessExport, c.chart.excessExportList)) + QStringLiteral(" %")},
          {QStringLiteral("Store"), detailNumber(mean(c.chart.excessStore, c.chart.excessStoreList)) + QStringLiteral(" %")}}},
    };
    // The toggle callbacks outlive this call, so they use a guarded pointer and not the reference
    // `c`.
    QPointer<SystemdataController> guard(c_);
    for (int i = 0; i < sections.size(); ++i) {
        // A list that is too short for index i means the section is closed.
        const bool open = c.expandTotals().value(i, false);
        auto* card = new QWidget;
        auto* v = new QVBoxLayout(card);
        auto* toggle = new OutlinedVeltaroButton({.text = sections[i].first + (open ? QStringLiteral("  \u25B4") : QStringLiteral("  \u25BE")),
                                                  .textStyle = kDetailButtonText,
                                                  .borderColor = KitColor::lightGrey,
                                                  .onPressed =
                                                      [guard, i] {
                                                          if (!guard) return;
                                                          // The list grows as needed before the flip: with an
                                                          // empty list and i = 2 it becomes three closed
                                                          // entries, and then the third turns open. The change
                                                          // signal of `expandTotals` brings about the redraw,
                                                          // so nothing is shown or hidden here.
                                                          guard->expandTotals.update([i](QList<bool>& l) {
                                                              while (l.size() <= i) l.append(false);
                                                              l[i] = !l[i];
                                                          });
                                                      },
                                                  .shape = 8,
                                                  .height = 36});
        toggle->setObjectName(QStringLiteral("totalsSection%1").arg(i));
        v->addWidget(toggle);
        // The rows are built for closed sections too and only hidden, so their named labels exist
        // in both states.
        auto* rows = new QWidget;
        rows->setObjectName(QStringLiteral("totalsBody%1").arg(i));
        auto* form = new QGridLayout(rows);
        for (int r = 0; r < sections[i].second.size(); ++r) {
            auto* name = new KitLabel(sections[i].second[r].first);
            regular5.copyWith(KitColor::grey).applyTo(name);
            auto* value = new KitLabel(sections[i].second[r].second);
            // The name holds section and row: "totalsValue1_0" is the harvest under "Period
            // Totals".
            value->setObjectName(QStringLiteral("totalsValue%1_%2").arg(i).arg(r));
            headingSemi5.copyWith(KitColor::darkText).applyTo(value);
            form->addWidget(name, r, 0);
            form->addWidget(value, r, 1, Qt::AlignRight);
        }
        rows->setVisible(open);
        v->addWidget(rows);
        totals_->addWidget(new CardVeltaro({.child = card}));
    }
}
