/*
 * Draws the dark band that names a building's record and supplies the frame, name row and card
 * swap that building pages share. The project's status selects both the number in the record line
 * and the record whose contact address stands below it. build() copies both texts into plain
 * labels, so a finished band does not follow later changes. A page therefore passes a redraw to
 * onBandChange(), builds a new column with bodyColumn() and exchanges the old card through
 * replaceBody().
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/own_record_survey_host.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Record numbers may arrive as a JSON string or an integer, and both read the same: "120" and 120
// give "120". Null, fractions and other kinds give an empty text.
QString anyText(const qb::Json& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer()) return QString::number(v.get<qint64>());
    return {};
}

// The pair "\r\n" goes first so that it becomes one space; replacing the single characters first
// would leave two.
QString bandOneLine(QString t) {
    return t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
}

template <class Record>
QString addressOf(const Record& r) {
    if (!r.contactAddress) return {};
    return buildingband::addressText(r.contactAddress->name, r.contactAddress->address);
}

// The dark bar with rounded top corners.
class Band : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The rounded shape and the lower rectangle overlap. The default odd-even fill would leave
        // that overlap unpainted, while the winding fill joins them into one area with square
        // bottom corners.
        path.setFillRule(Qt::WindingFill);
        const QRectF r = rect();
        path.addRoundedRect(r, 10, 10);
        path.addRect(r.adjusted(0, r.height() / 2, 0, 0));
        p.fillPath(path.simplified(), QColor::fromRgba(KitColor::darkText));
    }
};

QLabel* line(const QString& t, TextStyle style, const char* name) {
    auto* l = new KitLabel(t);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

}  // namespace

namespace buildingband {

// Absent values count as empty text, but the separating space stays, so a record without a number
// reads " Client".
QString recordLine(BuildingReportHost& host, RecordRule rule) {
    const auto& project = host.buildingDetail()().project;
    if (!project) return {};
    const QString status = project->status.value_or(QString());
    const QString client = project->clientName.value_or(QString());
    const QString lead = project->leadNo.value_or(QString()) + u' ' + client;
    if (status == u"Bid") {
        const QString number = anyText(project->bidNo);
        const auto version = project->bidVersion;
        // Bid 120 for client "Acme" reads "120 v3 Acme" at version 3, and "120 Acme" at version 1,
        // without a version or under Editable.
        if (rule == RecordRule::Editable || !version || *version == 1) return number + u' ' + client;
        return number + QStringLiteral(" v") + QString::number(*version) + u' ' + client;
    }
    const QString projectLine = anyText(project->projectNo) + u' ' + client;
    // Bids have already returned. Report and ReportLeadFallback agree on "Lead" and "Project" and
    // differ only for another or a missing status: the first then shows the project number, the
    // second the lead number. Editable shows the lead number even for "Project".
    switch (rule) {
    case RecordRule::Report: return status == u"Lead" ? lead : projectLine;
    case RecordRule::ReportLeadFallback: return status == u"Project" ? projectLine : lead;
    case RecordRule::Editable: break;
    }
    return lead;
}

QString addressText(const std::optional<QString>& name, const std::optional<QString>& address) {
    const QString text = address.value_or(QString());
    if (text.isEmpty()) return {};
    return name.value_or(QString()) + QStringLiteral(" - ") + bandOneLine(text);
}

QString addressLine(BuildingReportHost& host) {
    // A host of this kind supplies its own address, so neither the project nor its status is
    // looked at.
    if (auto* own = dynamic_cast<OwnRecordSurveyHost*>(&host)) return own->bandAddress();
    const auto& project = host.buildingDetail()().project;
    if (!project) return {};
    const QString status = project->status.value_or(QString());
    if (status == u"Project") return addressOf(host.projectDetail()());
    if (status == u"Bid") return addressOf(host.bidDetail()());
    return addressOf(host.leadDetail()());
}

QWidget* build(BuildingReportHost& host, RecordRule rule) {
    auto* band = new Band;
    band->setObjectName(QStringLiteral("buildingBand"));
    auto* v = new QVBoxLayout(band);
    v->setContentsMargins(16, 10, 16, 10);
    v->setSpacing(2);
    v->addWidget(line(recordLine(host, rule), headingB4.copyWith(KitColor::white), "buildingBandRecord"));
    v->addWidget(line(addressLine(host), regular7.copyWith(KitColor::lightGrey), "buildingBandAddress"));
    return band;
}

QWidget* divider() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    // A plain widget paints no background of its own; without this the palette colour set below
    // would not show.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, KitColor::argb(KitColor::lightGrey));
    line->setPalette(p);
    return line;
}

QLabel* label(const QString& text, const TextStyle& style, const char* name) { return line(text, style, name); }

// `inner` is an output: it is overwritten with a new widget that has no parent yet, so the caller
// has to place it, for instance through replaceBody().
QVBoxLayout* bodyColumn(BuildingReportHost& host, RecordRule rule, QWidget*& inner) {
    inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(build(host, rule));
    return v;
}

QHBoxLayout* nameRow(BuildingReportHost& host, const char* name) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(line(host.buildingDetail()().name.value_or(QString()), headingB3.copyWith(KitColor::darkText), name), 1);
    return row;
}

QVBoxLayout* pageFrame(QWidget* page, const QString& title, GlobalAppBar** appBar) {
    QVBoxLayout* column = GlobalPage::frame(page, {.title = title});
    // The bar is searched among the children of `page`, so the frame has to be built first. A
    // caller that passes null simply gets no bar.
    if (appBar) *appBar = page->findChild<GlobalAppBar*>();
    auto* pageBody = new QWidget;
    auto* box = new QVBoxLayout(pageBody);
    box->setContentsMargins(20, 20, 20, 20);
    column->addWidget(pageBody, 1);
    return box;
}

void onBandChange(BuildingReportHost& host, const QObject* context, const std::function<void()>& redraw) {
    host.buildingDetail().listen(context, redraw);
    host.leadDetail().listen(context, redraw);
    host.bidDetail().listen(context, redraw);
    host.projectDetail().listen(context, redraw);
    // Such a host's address does not come from the three records listened to above, so its own
    // signal has to trigger the redraw too.
    if (auto* own = dynamic_cast<OwnRecordSurveyHost*>(&host))
        QObject::connect(own->bandAddressChanged(), &qb::RxSignal::changed, context, redraw);
    host.statusSub().listen(context, redraw);
    host.idCreated().listen(context, redraw);
}

void replaceBody(QPointer<QWidget>& body, QVBoxLayout* box, QWidget* inner, const QString& name) {
    // `body` is null on the first call and also once the old card has been destroyed elsewhere.
    // Hiding takes the old card out of the layout's space at once; otherwise it would share the
    // box with the new one until its deferred deletion.
    if (body) {
        body->hide();
        body->deleteLater();
    }
    auto* page = new CardVeltaro({.child = inner});
    page->setObjectName(name);
    body = page;
    box->addWidget(page, 1);
}

}  // namespace buildingband
