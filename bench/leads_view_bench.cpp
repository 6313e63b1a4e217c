// A decoded 50-row lead page drawn as the lead list, a 50-row project page drawn as the project
// list, and 50-row bid and project pages drawn as the CRM's bid and project tabs, each against 50
// plain labels drawn in a column.
#include "crm_samples.h"
#include "datalayers/models/crm/lead_list_response_model.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/crm/view/crm_record_tabs.h"
#include "infrastructure/component/molekul/crm/view/leads_view.h"
#include "datalayers/models/bid/bid_list_response.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "infrastructure/component/molekul/project/project_view.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "presentation/project/controllers/project_controller.h"
#include "presentation/project/controllers/project_state.h"
#include "sample/bid_project_sample.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

namespace {

// Each row is a sample lead with its own id and a priority cycling through 0 to 3, so row 5 has id
// "1005" and priority 1.
QByteArray page50() {
    QList<qb::Json> rows;
    for (int i = 0; i < 50; ++i) {
        qb::Json r = crm_samples::leadRow(i);
        r["id"] = std::to_string(1000 + i);
        r["priority"] = i % 4;
        rows.append(r);
    }
    const qb::Json reply =
        crm_samples::envelope(true, "Success", crm_samples::leadPage(rows, 2, 50, 400, "http://127.0.0.1/"));
    return QByteArray::fromStdString(reply.dump());
}

// Returns the milliseconds from before the controller is built until the list is painted into a
// pixmap, or -1 when the body does not decode or carries no data. Main relies on that sign, so a
// real timing must never be negative.
double drawLeads(const QByteArray& body, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    CrmController c;
    // The role is set before the view is constructed, so whatever the view reads from it while
    // being built is already in place.
    c.shared().userRole = QStringLiteral("Administrator");
    // The view holds a pointer to the controller and is declared after it, so it is destroyed
    // first, on the early return as well.
    LeadsView view(&c);
    view.resize(1000, 700);
    // Decoding sits inside the timed span on purpose: the printed figure covers decoding and
    // drawing together.
    auto reply = qb::fromJsonBytes<crm::LeadListResponseModel>(body);
    if (!reply || !reply->data) return -1;
    // A reply without meta still draws, with a default PageMeta in its place.
    c.leads().leadMeta = reply->data->meta.value_or(PageMeta{});
    c.leads().leadList.assign(reply->data->data);
    view.show();
    // show() alone would leave the painting to a later turn of the event loop, after the timer is
    // read. grab() renders the widget and its children at once, so the paint is counted.
    const QPixmap shot = view.grab();
    // Adding the results to the sink keeps them in use, and main prints a digit of it at the end.
    sink += shot.width() + view.cards().size();
    return double(t.nsecsElapsed()) / 1e6;
}

QByteArray projectPage50() {
    // Held by value because the sample reply is a temporary; a reference into it would dangle
    // after this line.
    const qb::Json first = sample::projectList()["data"]["data"][0];
    qb::Json rows = qb::Json::array();
    for (int i = 0; i < 50; ++i) {
        qb::Json r = first;
        r["id"] = "p-" + std::to_string(1000 + i);
        r["project_no"] = "PRJ/2026/" + std::to_string(1000 + i);
        rows.push_back(std::move(r));
    }
    const qb::Json reply = sample::ok(sample::page(std::move(rows), "http://127.0.0.1/api/v1/project/approved/index"));
    return QByteArray::fromStdString(reply.dump());
}

// Times the same span as drawLeads and fails with the same -1, but sets no user role and counts
// the cards through the view's frame.
double drawProjects(const QByteArray& body, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    ProjectController c;
    ProjectView view(&c);
    view.resize(1000, 700);
    auto reply = qb::fromJsonBytes<project::ProjectListResponseModel>(body);
    if (!reply || !reply->data) return -1;
    c.list().projectMeta = reply->data->meta.value_or(PageMeta{});
    c.list().projectList.assign(reply->data->data);
    view.show();
    const QPixmap shot = view.grab();
    sink += shot.width() + view.frame()->cards().size();
    return double(t.nsecsElapsed()) / 1e6;
}

// Version cycles through 1 to 3 and priority through 0 to 3, so the pairs repeat every 12 rows;
// row 7 gets version 2 and priority 3.
QByteArray bidPage50() {
    const qb::Json first = sample::bidList(QString())["data"]["data"][0];
    qb::Json rows = qb::Json::array();
    for (int i = 0; i < 50; ++i) {
        qb::Json r = first;
        r["id"] = "b-" + std::to_string(1000 + i);
        r["bid_no"] = "BID/2026/" + std::to_string(1000 + i);
        r["bid_version"] = 1 + i % 3;
        r["priority"] = i % 4;
        rows.push_back(std::move(r));
    }
    const qb::Json reply = sample::ok(sample::page(std::move(rows), "http://127.0.0.1/api/v1/bid/index"));
    return QByteArray::fromStdString(reply.dump());
}

// The CRM's bid tab (`bids`) or project tab, as an administrator sees it.
double drawCrmTab(const QByteArray& body, bool bids, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    CrmController c;
    c.shared().userRole = QStringLiteral("Administrator");
    // The base pointer lets both tabs share the drawing code below. It is declared after the
    // controller, so the tab goes before the controller it points to.
    std::unique_ptr<CrmRecordTab> view;
    // The flag must match the body: bidPage50's bytes go with true and projectPage50's with false,
    // since each branch decodes into its own reply type.
    if (bids) {
        view = std::make_unique<BidCRMView>(&c);
        auto reply = qb::fromJsonBytes<bid::bid_list::BidListResponse>(body);
        if (!reply || !reply->data) return -1;
        c.bids().bidMeta = reply->data->meta.value_or(PageMeta{});
        c.bids().bidList.assign(reply->data->data);
    } else {
        view = std::make_unique<ProjecCRMView>(&c);
        auto reply = qb::fromJsonBytes<project::ProjectListResponseModel>(body);
        if (!reply || !reply->data) return -1;
        c.projects().projectMeta = reply->data->meta.value_or(PageMeta{});
        c.projects().projectList.assign(reply->data->data);
    }
    view->resize(1000, 700);
    view->show();
    const QPixmap shot = view->grab();
    sink += shot.width() + view->cards().size();
    return double(t.nsecsElapsed()) / 1e6;
}

// The baseline has no controller and nothing to decode, only widget construction, layout and
// painting at the same window size as the lists.
double drawLabels(std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    QWidget w;
    auto* column = new QVBoxLayout(&w);
    // The layout is already installed on the window, so addWidget makes each label its child and
    // the labels are freed with it.
    for (int i = 0; i < 50; ++i) column->addWidget(new QLabel(QStringLiteral("LD-2026-%1 Hotel Sanur Indah").arg(i)));
    w.resize(1000, 700);
    w.show();
    const QPixmap shot = w.grab();
    sink += shot.width();
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Installed before any widget exists, so the lists and the plain labels are measured under the
    // same application setup.
    AppTheme::install(app);
    // The bodies are built once, outside every timed span, and reused in all rounds.
    const QByteArray body = page50();
    const QByteArray projectBody = projectPage50();
    const QByteArray bidBody = bidPage50();
    std::size_t sink = 0;
    // Starts far above any real time in milliseconds, so the first round's figures always replace
    // it.
    double leads = 1e18, labels = 1e18, projects = 1e18, crmBids = 1e18, crmProjects = 1e18;
    // Interleaved, best of many, so a busy machine slows both sides alike.
    for (int round = 0; round < 30; ++round) {
        const double l = drawLeads(body, sink);
        const double p = drawProjects(projectBody, sink);
        const double b = drawCrmTab(bidBody, true, sink);
        const double cp = drawCrmTab(projectBody, false, sink);
        // Checked before the minimums are taken, because a -1 would otherwise win as the best
        // time.
        if (l < 0 || p < 0 || b < 0 || cp < 0) {
            std::printf("decoding failed\n");
            return 1;
        }
        leads = std::min(leads, l);
        projects = std::min(projects, p);
        crmBids = std::min(crmBids, b);
        crmProjects = std::min(crmProjects, cp);
        labels = std::min(labels, drawLabels(sink));
        // Handles events left over from the round outside the timed spans, so they do not pile up
        // over the 30 rounds.
        QCoreApplication::processEvents();
    }
    // Each ratio divides a best time by the labels' best time: 60 ms against 5 ms prints 12.0.
    std::printf("50-row lead page (%.0f kB) decoded and drawn: %.1f ms; 50 labels drawn: %.1f ms; ratio %.1f (%zu)\n",
                body.size() / 1024.0, leads, labels, leads / labels, sink % 10);
    std::printf("50-row project page (%.0f kB) decoded and drawn: %.1f ms; ratio %.1f to the labels\n",
                projectBody.size() / 1024.0, projects, projects / labels);
    std::printf("CRM bid tab, 50-row page (%.0f kB): %.1f ms; ratio %.1f to the labels\n", bidBody.size() / 1024.0, crmBids,
                crmBids / labels);
    std::printf("CRM project tab, 50-row page: %.1f ms; ratio %.1f to the labels\n", crmProjects, crmProjects / labels);
    return 0;
}
