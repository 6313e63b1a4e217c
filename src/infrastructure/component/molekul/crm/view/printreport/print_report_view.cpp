/*
 * Lays out the report cards of the "PDF Report" tab and starts the matching export when one is
 * tapped. The whole content is built anew by `buildBody` whenever one of the followed controller
 * values changes, so what is visible depends on the record's status, its stage and which lists
 * have entries. Each card carries a handler from `tapFor` that ends in `requestReport`, which
 * starts the request and then opens the print dialog.
 */
#include "infrastructure/component/molekul/crm/view/printreport/print_report_view.h"

#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/connection_list.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/print_dialog.h"
#include "infrastructure/component/atom/rebuild/rebuilding_body.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/printreport/card_print.h"
#include "infrastructure/component/molekul/crm/view/printreport/card_print_down.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_print_source.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Used for the fixed first card, the strip and each card in the strip, so they line up. The narrow
// card's margins are fitted to this height, so change both together.
constexpr int kStripHeight = 91;

QLabel* printHeading(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.copyWith(KitColor::darkText).applyTo(l);
    return l;
}

QFrame* printDivider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    // Qt reads the eight digits as alpha first: 1F is 31 of 255, so the line is black at about 12
    // percent.
    line->setStyleSheet(QStringLiteral("background: #1F000000; border: none;"));
    return line;
}

// `inner` must already have its layout, because the margins are set through it without a test for
// null. Margins given to that layout earlier are replaced.
QWidget* whitePrintCard(QWidget* inner, const char* name, int margin) {
    inner->layout()->setContentsMargins(margin, margin, margin, margin);
    auto* card = new CardVeltaro({.child = inner});
    card->setObjectName(QString::fromLatin1(name));
    return card;
}

// Returns the widget it was given, so a card can be named in the middle of an `addWidget` call.
// The name replaces the one the card's constructor set.
QWidget* named(QWidget* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A fixed first card, then a horizontally scrolling strip of one card per item.
QWidget* printSectionRow(QWidget* first, const QList<QWidget*>& items, const char* stripName) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    first->setFixedHeight(kStripHeight);
    h->addWidget(first);
    auto* strip = new QScrollArea;
    strip->setObjectName(QString::fromLatin1(stripName));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setFixedHeight(kStripHeight);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the inner widget grow to the strip's width when there are few cards, while its minimum
    // width still makes it scroll when there are many.
    strip->setWidgetResizable(true);
    auto* inner = new QWidget;
    auto* line = new QHBoxLayout(inner);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(1);
    for (QWidget* w : items) {
        w->setFixedHeight(kStripHeight);
        line->addWidget(w);
    }
    // Takes up the spare width, so a few cards stay together at the left and are not spread over
    // the strip.
    line->addStretch();
    strip->setWidget(inner);
    strip->viewport()->setAutoFillBackground(false);
    // Has to follow `setWidget`, which switches the background filling of its widget on. Set
    // earlier, this would be undone and the strip would paint over the white card.
    inner->setAutoFillBackground(false);
    h->addWidget(strip, 1);
    return row;
}

}  // namespace

// Creates the scroll area and the body that rebuilds itself. The scroll area stays while only the
// body's content is replaced.
PrintReportView::PrintReportView(CrmController& controller, QWidget* parent) : QWidget(parent), c_(&controller) {
    setObjectName(QStringLiteral("PrintReportView"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("printReportScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body_ = new productoverview::RebuildingBody([this] { return buildBody(); });
    body_->setObjectName(QStringLiteral("printReportBody"));
    CrmProjectState& p = controller.projects();
    // These are the values `buildBody` reads to choose its cards. A further value read there has
    // to be added here as well, or the page keeps showing the old cards when it changes.
    body_->follow({controller.isStatusCRM().signal(), controller.statusSub().signal(),
                   controller.buildingList().signal(), controller.gridLeadList().signal(), p.shippingImages.signal(),
                   p.steppingImages.signal(), p.arrivalImages.signal(), p.installationImages.signal(),
                   p.commissioningTestImages.signal(), p.runningTestImages.signal()});
    scroll->setWidget(body_);
    scroll->viewport()->setAutoFillBackground(false);
    body_->setAutoFillBackground(false);
    v->addWidget(scroll);
}

// The content built last. A rebuild replaces it, so a caller should ask again and not keep the
// pointer.
QWidget* PrintReportView::body() const { return body_->content(); }

// Maps the kind of request to the controller's fetch function; `kind` selects the report within
// it. `itemId` is used for a single survey report only and ignored otherwise. A tap on a building
// named "Hall" with id "7" calls `fetchPrintPDFSingleSurveyReport` with "building" and "7", then
// opens the dialog titled "Survey Report - Hall".
void PrintReportView::requestReport(CrmController& c, Request request, const QString& kind, const QString& title,
                                    const QString& itemId) {
    // Started, not awaited: the dialog follows the request's state.
    switch (request) {
    case Request::Print: c.fetchPrintPDF(kind); break;
    case Request::AllReport: c.fetchPrintPDFAllReport(kind); break;
    case Request::ProjectReport: c.fetchPrintPDFProjectReport(kind); break;
    case Request::SurveyReport: c.fetchPrintPDFSurveyReport(kind); break;
    case Request::SingleSurveyReport: c.fetchPrintPDFSingleSurveyReport(kind, itemId); break;
    }
    PrintDialog::open(CrmPrintSource::of(c), title);
}

// Builds the page from the controller's present values and returns it without a parent, or null
// once the controller is gone. The sections are added from top to bottom, so the order of the
// blocks is the order on the page.
QWidget* PrintReportView::buildBody() {
    if (!c_) return nullptr;
    CrmController& c = *c_;
    QPointer<CrmController> guard(c_);
    // Makes the tap handler of a card. Everything is captured by value, because the handler runs
    // long after this function and its local strings are gone. The guard is tested at the tap, not
    // when the card is built, so a card that outlives the controller does nothing.
    auto tapFor = [guard](Request request, QString kind, QString title, QString itemId = {}) {
        return [guard, request, kind, title, itemId] {
            if (guard) requestReport(*guard, request, kind, title, itemId);
        };
    };
    // An exact comparison that is sensitive to case. It switches on both the row at the top and
    // the project card near the end.
    const bool project = c.isStatusCRM()() == u"Project";
    const QString stage = c.statusSub()();
    const auto& buildings = c.buildingList()();
    const auto& connections = c.gridLeadList()();
    const CrmProjectState& p = c.projects();

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("printReportColumn"));
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(20, 20, 20, 0);
    v->setSpacing(0);

    // Both cards send the same request and differ in the kind: "allreport" for one PDF, "report"
    // for separate ones. The equal stretch of 1 gives them equal shares of the width.
    if (project) {
        auto* top = new QWidget;
        top->setObjectName(QStringLiteral("printTopRow"));
        auto* h = new QHBoxLayout(top);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        h->addWidget(named(new CardPrint(QStringLiteral("Generate the report"), QStringLiteral("Generate all report into one PDF"),
                                         tapFor(Request::AllReport, QStringLiteral("allreport"),
                                                QStringLiteral("All Report (into one pdf)"))),
                           "printAllReportOne"),
                     1);
        h->addWidget(named(new CardPrint(QStringLiteral("Generate all report to a single file"),
                                         QStringLiteral("Generate all report into separate PDFs"),
                                         tapFor(Request::AllReport, QStringLiteral("report"),
                                                QStringLiteral("All Report (separate pdf)"))),
                           "printAllReportSeparate"),
                     1);
        v->addWidget(top);
        v->addSpacing(20);
    }

    v->addWidget(printHeading(QStringLiteral("Generate report by section"), headingB3, "printSectionHeading"));
    v->addSpacing(8);
    v->addWidget(printDivider());
    v->addSpacing(16);

    // The survey card.
    auto* survey = new QWidget;
    auto* sv = new QVBoxLayout(survey);
    sv->setSpacing(0);
    sv->addWidget(named(new CardPrint(QStringLiteral("Survey Report"), QString(),
                                      tapFor(Request::Print, QStringLiteral("survey"), QStringLiteral("Survey Report"))),
                        "printSurveyReport"));
    if (!buildings.isEmpty() && !connections.isEmpty()) sv->addSpacing(16);
    if (!buildings.isEmpty()) {
        auto* section = new QWidget;
        section->setObjectName(QStringLiteral("printBuildingSection"));
        auto* bv = new QVBoxLayout(section);
        bv->setContentsMargins(0, 0, 0, 0);
        bv->setSpacing(0);
        bv->addWidget(printHeading(QStringLiteral("Building"), headingB4, "printBuildingHeading"));
        bv->addSpacing(8);
        bv->addWidget(printDivider());
        bv->addSpacing(16);
        QList<QWidget*> cards;
        // A building without a name still gets a card, with an empty title, and one without an id
        // sends an empty id. The name and id are copied into the handler, so later changes to the
        // list do not affect a card already built.
        for (const auto& b : buildings) {
            const QString name = b.name.value_or(QString());
            cards << named(new CardPrintDown(name, tapFor(Request::SingleSurveyReport, QStringLiteral("building"),
                                                          QStringLiteral("Survey Report - ") + name, b.id.value_or(QString()))),
                           "printBuildingCard");
        }
        // The "All Building" card stands outside the scrolling strip and stays in view while the
        // single buildings scroll past it.
        bv->addWidget(printSectionRow(
            named(new CardPrintDown(QStringLiteral("All Building"),
                                    tapFor(Request::SurveyReport, QStringLiteral("allbuilding"),
                                           QStringLiteral("Survey Report - All Building"))),
                  "printAllBuilding"),
            cards, "printBuildingStrip"));
        sv->addWidget(section);
    }
    // With both lists filled this separates the building section from the connection section. With
    // connections only, it is the gap between the survey card and their section.
    if (!buildings.isEmpty() || !connections.isEmpty()) sv->addSpacing(16);
    if (!connections.isEmpty()) {
        auto* section = new QWidget;
        section->setObjectName(QStringLiteral("printConnectionSection"));
        auto* gv = new QVBoxLayout(section);
        gv->setContentsMargins(0, 0, 0, 0);
        gv->setSpacing(0);
        gv->addWidget(printHeading(QStringLiteral("Grid Connection"), headingB4, "printConnectionHeading"));
        gv->addSpacing(8);
        gv->addWidget(printDivider());
        gv->addSpacing(16);
        QList<QWidget*> cards;
        // Works like the building loop, but takes the title from `connectionName` and sends the
        // kind "connection", which tells the shared request what the id belongs to.
        for (const auto& g : connections) {
            const QString name = g.connectionName.value_or(QString());
            cards << named(new CardPrintDown(name, tapFor(Request::SingleSurveyReport, QStringLiteral("connection"),
                                                          QStringLiteral("Survey Report - ") + name, g.id.value_or(QString()))),
                           "printConnectionCard");
        }
        gv->addWidget(printSectionRow(
            named(new CardPrintDown(QStringLiteral("All Grid Connection"),
                                    tapFor(Request::SurveyReport, QStringLiteral("allconnection"),
                                           QStringLiteral("Survey Report - All Grid Connection"))),
                  "printAllConnection"),
            cards, "printConnectionStrip"));
        sv->addWidget(section);
    }
    v->addWidget(whitePrintCard(survey, "printSurveyCard", 16));

    // Names the stages that hide the proposal card, so it appears for every other value, an empty
    // or new stage included. The test does not look at `project`: a record that is not a project
    // shows the card too once its stage has moved on.
    if (stage != u"Survey" && stage != u"Draft") {
        v->addSpacing(20);
        auto* inner = new QWidget;
        (new QVBoxLayout(inner))->addWidget(named(
            new CardPrint(QStringLiteral("Proposal Report"), QString(),
                          tapFor(Request::Print, QStringLiteral("proposal"), QStringLiteral("Proposal Report"))),
            "printProposalReport"));
        v->addWidget(whitePrintCard(inner, "printProposalCard", 16));
    }

    if (project) {
        v->addSpacing(20);
        auto* inner = new QWidget;
        auto* pv = new QVBoxLayout(inner);
        pv->setSpacing(0);
        pv->addWidget(named(new CardPrint(QStringLiteral("Project Report"), QString(),
                                          tapFor(Request::Print, QStringLiteral("project"), QStringLiteral("Project Report"))),
                            "printProjectReport"));
        pv->addSpacing(16);
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("printProjectRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        // Adds one stage card to the row, using the label twice: "Logistic" is the card's title
        // and also ends the dialog's title, "Project Report - Logistic". It captures the locals by
        // reference, so it may only be called within this block and must not be stored.
        auto stageCard = [&](const char* label, const char* kind, const char* name) {
            const QString text = QString::fromLatin1(label);
            h->addWidget(named(new CardPrintDown(text, tapFor(Request::ProjectReport, QString::fromLatin1(kind),
                                                              QStringLiteral("Project Report - ") + text)),
                               name),
                         1);
        };
        // Needs pictures in all three lists. With shipping and stepping pictures but no arrival
        // picture, the card is left out.
        if (!p.shippingImages.isEmpty() && !p.steppingImages.isEmpty() && !p.arrivalImages.isEmpty())
            stageCard("Logistic", "logistic", "printLogistic");
        if (!p.installationImages.isEmpty()) stageCard("Installation", "installation", "printInstallation");
        // Needs pictures from both the commissioning test and the running test; one of the two is
        // not enough.
        if (!p.commissioningTestImages.isEmpty() && !p.runningTestImages.isEmpty())
            stageCard("Commissioning", "commission", "printCommissioning");
        // The row is added only if it received a card. Otherwise it has no parent that would
        // delete it, so it is deleted here, along with the layout it owns.
        if (h->count() > 0) pv->addWidget(row);
        else delete row;
        v->addWidget(whitePrintCard(inner, "printProjectCard", 16));
    }
    v->addSpacing(20);
    // Takes the height left over, so a short page keeps its cards at the top and does not spread
    // them out.
    v->addStretch();
    return column;
}
