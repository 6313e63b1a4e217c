/*
 * Shows the lead engineer and the engineers of the open record, with buttons to assign them for
 * the roles that may. The constructor starts the load for the current stage and hands buildBody()
 * to a RebuildingBody that follows the controller's signals. Each build reads the role, the stage,
 * the submitting flag and both engineer lists afresh, so the widgets keep no copy that could go
 * stale. leadCard() and engineerArea() then choose what to show from the role and the two lists.
 */
#include "infrastructure/component/molekul/crm/view/proposal/assigned_engineer_proposal.h"

#include "datalayers/models/crm/lead_detail_response_model.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/loading/loading_text.h"
#include "infrastructure/component/atom/rebuild/rebuilding_body.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/assigment_engineer_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/engineer_assign_dialog.h"
#include "infrastructure/component/molekul/crm/view/proposal/product_overview_parts.h"
#include "platform/rx.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kWaitingIcon = QStringLiteral("assets/icons/ic_waiting_task.svg");
const QString kWaitingText = QStringLiteral("Waiting for Administrator to assign the engineers");

QLabel* assignLabel(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    style.copyWith(KitColor::darkText).applyTo(l);
    return l;
}

QLabel* assignIcon(const QString& asset, int width, const char* name) {
    auto* l = new KitLabel;
    l->setObjectName(QString::fromLatin1(name));
    // A pixmap does not tell which file it was made from, so the asset path is kept beside it as a
    // dynamic property.
    l->setProperty("icon", asset);
    l->setPixmap(Assets::svg(asset, width, std::nullopt, 2.0));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A white card around `inner`.
QWidget* whiteCard(QWidget* inner, const char* name) {
    auto* card = new CardVeltaro({.child = inner});
    card->setObjectName(QString::fromLatin1(name));
    return card;
}

// The lead engineer card's one row: an icon 40 wide and a text.
QWidget* iconRowCard(const QString& icon, const QString& text, const char* name) {
    auto* inner = new QWidget;
    auto* h = new QHBoxLayout(inner);
    h->setContentsMargins(10, 10, 10, 10);
    h->setSpacing(10);
    h->addWidget(assignIcon(icon, 40, "leadEngineerIcon"));
    h->addWidget(assignLabel(text, regular5, "leadEngineerText"), 1);
    return whiteCard(inner, name);
}

// The engineer area's cards fill the rest of the height, their content centred.
QWidget* centredCard(const QList<QWidget*>& items, const char* name) {
    auto* inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(10);
    // This stretch and the one after the loop share the spare height equally, which centres the
    // items.
    v->addStretch();
    // Texts take the whole width (so they wrap there), pictures keep their own.
    for (QWidget* w : items) {
        // A label counts as text when it has no pixmap, so an icon whose image could not be made
        // also takes this branch.
        if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull()) {
            l->setAlignment(Qt::AlignCenter);
            v->addWidget(l);
        } else {
            v->addWidget(w, 0, Qt::AlignHCenter);
        }
    }
    v->addStretch();
    QWidget* card = whiteCard(inner, name);
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return card;
}

QWidget* waitingArea() {
    return centredCard({assignIcon(kWaitingIcon, 150, "engineerWaitingIcon"),
                        assignLabel(kWaitingText, regular5, "engineerWaitingText")},
                       "engineerWaitingCard");
}

}  // namespace

AssignedEngineerProposal::AssignedEngineerProposal(CrmController& controller, QWidget* parent)
    : QWidget(parent), c_(&controller) {
    setObjectName(QStringLiteral("AssignedEngineerProposal"));
    // The load is started before the body exists. Whatever is there by the first build is read
    // then; what comes later arrives through the signals followed below.
    loadRecord(controller);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    body_ = new productoverview::RebuildingBody([this] { return buildBody(); });
    body_->setObjectName(QStringLiteral("assignedEngineerBody"));
    CrmRecordState& r = controller.record();
    // These are the signals of the values that buildBody() and its helpers read. A newly read
    // value needs its signal added here, or the page keeps showing the old one until something
    // else changes.
    body_->follow({controller.shared().isSubmitting.signal(), controller.shared().userRole.signal(),
                   controller.statusSub().signal(), r.selectEngineerLead.signal(), r.selectEngineer.signal()});
    body_->holdWhile(&controller.shared().isLoadingDetail);
    v->addWidget(body_, 1);
}

// Starts the fetches without waiting for them. Stage names are compared exactly and other stages
// load nothing: at "Proposal Revision" the page shows what the controller already holds.
void AssignedEngineerProposal::loadRecord(CrmController& c) {
    const QString stage = c.statusSub()();
    if (stage == u"Proposal") {
        c.fetchLeadList();
        c.fetchLeadProposal(c.shared().leadId());
    } else if (stage == u"Commission") {
        c.fetchLeadList();
        c.fetchLeadCommission(c.shared().leadId());
    }
}

// Loads the record again each time `tabs` changes to `index`; without tabs it does nothing. Each
// call adds a connection, so calling it twice with the same arguments would load twice per return.
// The connection ends with this widget.
void AssignedEngineerProposal::reloadOnReturnTo(qb::TabState* tabs, int index) {
    if (!tabs) return;
    connect(tabs, &qb::TabState::indexChanged, this, [this, index](int now) {
        if (now == index && c_) loadRecord(*c_);
    });
}

QWidget* AssignedEngineerProposal::body() const { return body_->content(); }

// Both the role and the stage must match: an administrator may assign at "Proposal Revision" but
// not at "Commission".
bool AssignedEngineerProposal::canAssign(const QString& role, const QString& stage) {
    return (role == u"Administrator" || role == u"Sales Veltaro") && (stage == u"Proposal" || stage == u"Proposal Revision");
}

// `right` may be null, which leaves the heading alone; otherwise the row takes ownership of it.
// The minimum height keeps a heading without a button from being lower than 40.
QWidget* AssignedEngineerProposal::headingRow(const QString& text, const char* name, QWidget* right) {
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(name));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(assignLabel(text, headingSemi2, "assignHeadingText"), 1);
    if (right) h->addWidget(right, 0, Qt::AlignVCenter);
    row->setMinimumHeight(40);
    return row;
}

QWidget* AssignedEngineerProposal::buildBody() {
    // leadCard() and engineerArea() dereference `c_` without a test of their own, so they rely on
    // this one having passed.
    if (!c_) return nullptr;
    CrmController& c = *c_;
    const bool busy = c.shared().isSubmitting();
    const bool assigns = canAssign(c.shared().userRole(), c.statusSub()());
    const bool hasLead = !c.record().selectEngineerLead.isEmpty();
    // The button callbacks keep this guard in place of `c`, since the controller may be gone by
    // the time of a press.
    QPointer<CrmController> guard = c_;
    const auto busyText = [](const char* name) {
        auto* loading = new LoadingText;
        loading->setObjectName(QString::fromLatin1(name));
        return loading;
    };
    const auto button = [](const QString& text, const char* name, std::function<void()> onPressed) {
        QWidget* b = productoverview::darkButton(text, name, std::move(onPressed));
        b->setFixedWidth(180);
        return b;
    };

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("assignedEngineerColumn"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(20, 20, 20, 20);
    v->setSpacing(10);

    // Submitting is tested before the right to assign, so while it lasts every role sees the
    // loading text here and the button is out of reach. With no submission running, a role that
    // may not assign gets the heading alone.
    QWidget* leadRight = busy      ? busyText("leadEngineerLoading")
                         : assigns ? button(QStringLiteral("Add Lead Engineer"), "addLeadEngineerButton",
                                            [guard] { EngineerAssignDialog::openLead(guard); })
                                   : nullptr;
    v->addWidget(headingRow(QStringLiteral("Lead Engineer"), "leadEngineerHeading", leadRight));
    v->addWidget(leadCard());

    QWidget* engineerRight = nullptr;
    // Stricter than the lead heading: without a lead, or for a role that may not assign, nothing
    // stands here, not even the loading text during a submission.
    if (hasLead && assigns)
        engineerRight = busy ? busyText("engineerLoading")
                             : button(QStringLiteral("Add Engineer"), "addEngineerButton",
                                      [guard] { EngineerAssignDialog::openEngineer(guard); });
    v->addWidget(headingRow(QStringLiteral("Engineer"), "engineerHeading", engineerRight));
    v->addWidget(engineerArea(), 1);
    return page;
}

// The role decides only when there is no lead: an administrator is told that none is assigned,
// anyone else that the administrator has yet to do it, even a role that canAssign() accepts. Of
// several leads only the first is shown.
QWidget* AssignedEngineerProposal::leadCard() {
    CrmController& c = *c_;
    const auto& leads = c.record().selectEngineerLead();
    const bool administrator = c.shared().userRole() == u"Administrator";
    if (!administrator && leads.isEmpty()) return iconRowCard(kWaitingIcon, kWaitingText, "leadEngineerWaitingCard");
    if (!leads.isEmpty()) {
        QWidget* card = AssigmentEngineerReportView::engineerCard(leads.first());
        card->setObjectName(QStringLiteral("leadEngineerCard"));
        return card;
    }
    return iconRowCard(QStringLiteral("assets/icons/ic_notCRM.svg"), QStringLiteral("There are no assigned lead engginer yet"),
                       "leadEngineerEmptyCard");
}

// Picks one of four views. No lead: waiting for other roles, "Unable to assign an engineer" for an
// administrator. A lead and engineers: the scrolling cards, for every role. A lead but no
// engineers: the empty text for an administrator, waiting for the others.
QWidget* AssignedEngineerProposal::engineerArea() {
    CrmController& c = *c_;
    const auto& leads = c.record().selectEngineerLead();
    const auto& engineers = c.record().selectEngineer();
    const bool administrator = c.shared().userRole() == u"Administrator";
    if (!administrator && leads.isEmpty()) return waitingArea();
    if (!leads.isEmpty() && !engineers.isEmpty()) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("engineerCards"));
        scroll->setFrameShape(QFrame::NoFrame);
        // The list takes the viewport's width, so the cards fit without the horizontal bar that is
        // switched off below.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* list = new QWidget;
        auto* lv = new QVBoxLayout(list);
        lv->setContentsMargins(0, 0, 0, 0);
        lv->setSpacing(5);
        for (const auto& e : engineers) lv->addWidget(AssigmentEngineerReportView::engineerCard(e));
        // Takes the height left over, so a few cards stay together at the top and are not spread
        // over the area.
        lv->addStretch();
        scroll->setWidget(list);
        return scroll;
    }
    if (!leads.isEmpty() && administrator)
        return centredCard({assignLabel(QStringLiteral("There are no assigned engginer"), headingSemi3, "engineerEmptyText")},
                           "engineerEmptyCard");
    if (!leads.isEmpty()) return waitingArea();
    // Only an administrator without a lead gets here. Engineers still in the list are not shown in
    // that case, because the cards above need a lead as well.
    return centredCard({assignLabel(QStringLiteral("Unable to assign an engineer"), headingSemi3, "engineerUnableText"),
                        assignLabel(QStringLiteral("Assign a lead engineer first"), regular5, "engineerUnableHint")},
                       "engineerUnableCard");
}
