// A decoded 50-row lead page drawn as the lead list, and a 50-row project page drawn as the
// project list, each against 50 plain labels drawn in a column.
#include "crm_samples.h"
#include "datalayers/models/crm/lead_list_response_model.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/crm/view/leads_view.h"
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

namespace {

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

double drawLeads(const QByteArray& body, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    CrmController c;
    c.shared().userRole = QStringLiteral("Administrator");
    LeadsView view(&c);
    view.resize(1000, 700);
    auto reply = qb::fromJsonBytes<crm::LeadListResponseModel>(body);
    if (!reply || !reply->data) return -1;
    c.leads().leadMeta = reply->data->meta.value_or(PageMeta{});
    c.leads().leadList.assign(reply->data->data);
    view.show();
    const QPixmap shot = view.grab();
    sink += shot.width() + view.cards().size();
    return double(t.nsecsElapsed()) / 1e6;
}

QByteArray projectPage50() {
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

double drawLabels(std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    QWidget w;
    auto* column = new QVBoxLayout(&w);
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
    AppTheme::install(app);
    const QByteArray body = page50();
    const QByteArray projectBody = projectPage50();
    std::size_t sink = 0;
    double leads = 1e18, labels = 1e18, projects = 1e18;
    // Interleaved, best of many, so a busy machine slows both sides alike.
    for (int round = 0; round < 30; ++round) {
        const double l = drawLeads(body, sink);
        const double p = drawProjects(projectBody, sink);
        if (l < 0 || p < 0) {
            std::printf("decoding failed\n");
            return 1;
        }
        leads = std::min(leads, l);
        projects = std::min(projects, p);
        labels = std::min(labels, drawLabels(sink));
        QCoreApplication::processEvents();
    }
    std::printf("50-row lead page (%.0f kB) decoded and drawn: %.1f ms; 50 labels drawn: %.1f ms; ratio %.1f (%zu)\n",
                body.size() / 1024.0, leads, labels, leads / labels, sink % 10);
    std::printf("50-row project page (%.0f kB) decoded and drawn: %.1f ms; ratio %.1f to the labels\n",
                projectBody.size() / 1024.0, projects, projects / labels);
    return 0;
}
