// The finance invoice list with a 10,000-row page (a server that ignores `q_paging`): the card
// texts made from the records and put into the card model, and the cards in sight drawn, against
// a bare QListView over a QStringListModel of the same texts (one line per card), filled and
// drawn.
#include "datalayers/models/finance/response/billing_invoice_list_response_model.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_list.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_model.h"
#include "platform/record.h"
#include "sample/billing_sample.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPixmap>
#include <QStringListModel>
#include <cstdio>

namespace {

constexpr int kInvoiceRows = 10000;
const QSize kInvoiceViewSize(1100, 700);

// Stretches a few sample invoices to the full page by cycling through them, so the texts repeat
// but have realistic content. The sample list must not be empty, as its size is the divisor.
QList<finance::billing_invoice_list::Datum> invoiceRecords() {
    const QList<qb::Json> base = sample::billingInvoices();
    const QList<qb::Json> contracts = sample::billingContracts();
    QList<finance::billing_invoice_list::Datum> out;
    out.reserve(kInvoiceRows);
    for (int i = 0; i < kInvoiceRows; ++i) {
        qb::Json row = sample::invoiceListRow(base.at(i % base.size()), contracts);
        // Gives the repeated samples their own identity: row 12 becomes "inv-12" with number
        // "INV/2026/12".
        row["id"] = "inv-" + std::to_string(i);
        row["number"] = "INV/2026/" + std::to_string(i);
        out.append(*qb::fromJson<finance::billing_invoice_list::Datum>(row));
    }
    return out;
}

// Joins the nine card texts into one line, so the bare list shows the same characters as a card.
// An empty text still leaves its space.
QString invoiceBareLine(const InvoiceCardTexts& t) {
    return t.date + u' ' + t.badge + u' ' + t.number + u' ' + t.projectLine + u' ' + t.firstItem + u' ' + t.quantityLine +
           u' ' + t.moreProducts + u' ' + t.total + u' ' + t.contractLabel;
}

// Measures one refill of the card list that main keeps for all rounds. Returns the fill time and
// sets `draw`, both in milliseconds.
double invoiceCardsRun(const QList<finance::billing_invoice_list::Datum>& records, InvoiceCardList& list,
                       double& draw, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    list.cards()->setRows(records);
    // Views normally put off their layout until it is needed. Forcing it here counts it as
    // filling; otherwise it would land in the grab and be timed as drawing.
    list.doItemsLayout();
    const double fill = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    const QPixmap shot = list.grab();
    draw = double(t.nsecsElapsed()) / 1e6;
    sink += shot.width() + list.cards()->rowCount();
    return fill;
}

// Makes the lines, the model and the view inside the fill clock, and divides the work at the same
// point as invoiceCardsRun.
double invoiceBareRun(const QList<finance::billing_invoice_list::Datum>& records, double& draw, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    QStringList lines;
    lines.reserve(records.size());
    // Goes through invoiceCardTexts as well, so turning records into texts is part of both fill
    // times.
    for (const auto& r : records) lines.append(invoiceBareLine(invoiceCardTexts(r)));
    QStringListModel model(lines);
    QListView view;
    // Lets the view measure one row and use that size for the rest, instead of measuring 10,000
    // lines.
    view.setUniformItemSizes(true);
    view.setModel(&model);
    view.resize(kInvoiceViewSize);
    view.show();
    // Laid out before the clock is read, matching the card side, so the grab below is left with
    // the painting.
    view.doItemsLayout();
    const double fill = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    const QPixmap shot = view.grab();
    draw = double(t.nsecsElapsed()) / 1e6;
    sink += shot.width() + model.rowCount();
    return fill;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to run before QApplication chooses its platform. Falls back to offscreen only when the
    // variable is unset or empty.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    AppTheme::install(app);
    const auto records = invoiceRecords();
    // The callbacks stand for a list in selection mode with the even rows ticked, so ticked and
    // unticked cards alternate. Nothing is clicked here, so onControl stays empty.
    InvoiceCardList list({.showMarks = [] { return true; },
                          .selecting = [] { return true; },
                          .ticked = [](int row) { return row % 2 == 0; },
                          .onControl = {}});
    list.resize(kInvoiceViewSize);
    // Shown once before the rounds, which keeps the cost of showing it out of the fill times.
    list.show();
    std::size_t sink = 0;
    double fill = 1e18, draw = 1e18, bareFill = 1e18, bareDraw = 1e18;
    // Interleaved, best of several, so a busy machine slows both sides alike.
    for (int round = 0; round < 7; ++round) {
        // Receives the draw time of whichever run came last, so the order of these four lines
        // matters.
        double d = 0;
        fill = std::min(fill, invoiceCardsRun(records, list, d, sink));
        draw = std::min(draw, d);
        bareFill = std::min(bareFill, invoiceBareRun(records, d, sink));
        bareDraw = std::min(bareDraw, d);
    }
    // Prints the best fill and draw of both sides. The bests are kept separately, so a fill and a
    // draw in one sum may come from different rounds.
    std::printf("%d invoices: card texts and model %.2f ms, cards in sight drawn %.2f ms; bare QListView filled %.2f ms, "
                "drawn %.2f ms; ratio (fill + draw) %.2f (sink %zu)\n",
                kInvoiceRows, fill, draw, bareFill, bareDraw, (fill + draw) / (bareFill + bareDraw), sink);
    return 0;
}
