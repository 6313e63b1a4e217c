/*
 * Builds the installation job page from the record the controller holds at that moment. The page
 * joins two widgets, an info panel and a content area, and both test the same availability check,
 * so they agree on whether there is a job to show. The panel copies the record into a Facts value
 * and lets jobpanel::build lay it out. The content area shows either two tabs or a notice with a
 * button back. The record must therefore be loaded before the page is constructed, since nothing
 * here rebuilds these parts when it changes.
 */
#include "infrastructure/component/molekul/myjobs/view/myjobinstallation/installation_my_jobs_detail.h"

#include "datalayers/models/myjobs/myjobs_installation_detail_response.h"
#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposed_installation_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_panel_parts.h"
#include "infrastructure/component/molekul/myjobs/view/job_info_panel.h"
#include "infrastructure/component/molekul/myjobs/view/myjobinstallation/installation_my_jobs.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_installation_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A null controller counts as not available, so callers that pass this check may dereference the
// pointer.
bool installationShown(const MyjobsController* c) {
    return c && c->installation().isInstallationAvailable();
}

// Follows the same rule as the list's helper, so a bid number reads alike on card and page: text
// unchanged, an integer as its digits, anything else empty.
QString installationNumberText(const qb::Any& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer()) return QString::number(v.get<qint64>());
    return QString();
}

// Returns a row without a parent; the layout it is added to takes it over.
QWidget* engineerRow(const myjobs::installation_detail::Engineer& e) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("engineerInProjectRow"));
    // Has Qt paint the background from the style sheet. The selector below names this one object,
    // so the white fill and round corners are not inherited by the labels inside.
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#engineerInProjectRow{background:white;border-radius:6px}"));
    auto* shadow = new QGraphicsDropShadowEffect(row);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 40));
    // The widget takes ownership of the effect. Its colour is black at alpha 40 of 255, roughly 16
    // percent.
    row->setGraphicsEffect(shadow);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(12, 10, 16, 10);
    h->setSpacing(12);
    auto* avatar = new NetworkAvatar(40);
    avatar->setObjectName(QStringLiteral("engineerInProjectAvatar"));
    // A missing user and a user without a picture both end in an empty address, so the avatar is
    // set in either case.
    avatar->setUrl(e.user ? e.user->picture.value_or(QString()) : QString());
    h->addWidget(avatar);
    auto* name = new KitLabel(crmname::contactName(e.user, false));
    name->setObjectName(QStringLiteral("engineerInProjectName"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(name);
    // The stretch gives the name all spare width, which pushes the type to the right edge.
    h->addWidget(name, 1);
    auto* type = new KitLabel(e.type.value_or(QString()));
    type->setObjectName(QStringLiteral("engineerInProjectType"));
    regular6.copyWith(KitColor::brandRed).applyTo(type);
    h->addWidget(type);
    return row;
}

QWidget* installationUnavailable() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("installationJobUnavailable"));
    auto* column = new QVBoxLayout(box);
    auto* back = new ElevatedVeltaroButton({.text = QStringLiteral("Back to Job List"),
                                            .textStyle = headingSemi5,
                                            .textColor = KitColor::white,
                                            .backgroundColor = KitColor::brandRed,
                                            .onPressed =
                                                [] {
                                                    // The route id is looked up when the button is
                                                    // pressed, not when it is built, so the page that is
                                                    // current at that moment is the one popped.
                                                    auto& nav = qb::Navigator::instance();
                                                    nav.popRoute(nav.currentPageRouteId());
                                                },
                                            .shape = 6,
                                            .width = 220,
                                            .height = 40});
    back->setObjectName(QStringLiteral("installationJobBack"));
    back->setCursor(Qt::PointingHandCursor);
    auto* blank = new ScreenBlank({.title = QStringLiteral("Survey not available"),
                                   .desc = QStringLiteral("You no longer have time to submit the survey"),
                                   .icon = QStringLiteral("assets/icons/ic_longgerSurvey.svg"),
                                   .iconWidth = 200,
                                   .extra = back});
    column->addWidget(blank, 1);
    return box;
}

}  // namespace

// The rows are a snapshot: they are created once here and no signal is connected to renew them. A
// null controller still gives a search field and an empty list.
EngineerInProject::EngineerInProject(MyjobsController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EngineerInProject"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    // The search button does nothing: the list is never filtered.
    search_ = new InputVeltaroSufix({.controller = controller ? controller->installation().searchEngineer.current() : nullptr,
                                     .hint = QStringLiteral("Search"),
                                     .height = 48,
                                     .fillWidth = true,
                                     .onSearch = [] {}});
    search_->setObjectName(QStringLiteral("engineerInProjectSearch"));
    column->addWidget(search_);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("engineerInProjectList"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the viewport's width; otherwise the rows would stay at the size
    // of their hint.
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(10);
    if (controller)
        for (const auto& e : controller->installation().detailInstallation().engineers) rows->addWidget(engineerRow(e));
    // Takes up the height left over, so a few rows stay at the top instead of spreading out.
    rows->addStretch(1);
    // Called after the layout is set, as QScrollArea requires for its content to show. The scroll
    // area owns the list from here on.
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

InstallationMyJobsDetailView::InstallationMyJobsDetailView(MyjobsController* controller, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("InstallationMyJobsDetailView"));
    // A QWidget subclass does not paint its style sheet background and border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#InstallationMyJobsDetailView{background:#FFFFFF;border:1px solid #E6E6E6;border-radius:8px}"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The panel stays empty while the job is not available.
    if (!installationShown(controller)) return;
    const myjobs::DataInstallation& r = controller->installation().detailInstallation();
    // Same rule as on the list card: an address without a name is an empty site, no address is
    // none. Since onCard is false below, a title with version 3 and no site ends without the extra
    // blank.
    const std::optional<QString> site =
        r.contactAddress ? std::optional<QString>(r.contactAddress->name.value_or(QString())) : std::nullopt;
    jobpanel::Facts f;
    f.title = InstallationMyJobs::jobTitle(r.statusSub.value_or(QString()), r.leadNo.value_or(QString()),
                                           installationNumberText(r.bidNo), r.bidVersion, site, false);
    const QString day = recordpanel::dayOf(r.createdAt);
    f.date = QStringLiteral("Created at ") + day;
    f.dateRight = QStringLiteral("Surveyed");
    // Without a contact the field keeps the default of Facts.
    if (r.contact) f.contact = crmname::contactName(r.contact->user, false);
    f.clientName = r.clientName;
    f.category = r.category;
    f.type = r.type;
    // Here the site takes the name as it is, so a missing name stays missing, unlike in the title,
    // where it became an empty string. The address is put on one line only if there is one.
    if (r.contactAddress) {
        f.site = r.contactAddress->name;
        f.address = r.contactAddress->address ? std::optional<QString>(recordpanel::oneLine(*r.contactAddress->address))
                                              : std::nullopt;
    }
    f.figures = true;
    f.power = recordpanel::powerText(r.electricalUse, r.estimatedMonthlyBill);
    f.desc = r.desc;
    // No priority becomes 0. The number is passed on as it is; the limit of 10 belongs to the
    // list's stars.
    f.priority = int(r.priority.value_or(0));
    jobpanel::build(column, f, QStringLiteral("installationJob"), nullptr);
}

// The choice between tabs and notice is made once, here. The object name tells the two states
// apart, and tabs() stays null in the second.
InstallationMyJobsContentView::InstallationMyJobsContentView(MyjobsController* controller, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (!installationShown(controller)) {
        setObjectName(QStringLiteral("InstallationMyJobsUnavailableView"));
        column->addWidget(installationUnavailable(), 1);
        return;
    }
    setObjectName(QStringLiteral("InstallationMyJobsContentView"));
    // The tab factories may run after this constructor, so they check the controller again through
    // the QPointer. EngineerInProject accepts null itself; the report view takes a reference, so
    // an empty widget stands in for it when the controller is gone.
    QPointer<MyjobsController> c(controller);
    tabs_ = new StageTabSet(
        QStringLiteral("installationJobTabs"), controller->controllerInstallation(),
        {{QStringLiteral("Engineer"), [c] { return static_cast<QWidget*>(new EngineerInProject(c)); }},
         {QStringLiteral("Engineering Report"),
          [c]() -> QWidget* { return c ? static_cast<QWidget*>(new ProposedInstalationMyJobsView(*c)) : new QWidget; }}});
    column->addWidget(tabs_, 1);
}

// Both halves are created without a parent and handed to StagePage. The second must remain an
// InstallationMyJobsContentView, because contentView() casts content() to that type without a
// check.
InstallationMyJobsDetail::InstallationMyJobsDetail(MyjobsController* controller, QWidget* parent)
    : StagePage(QStringLiteral("InstallationMyJobsDetail"), QStringLiteral("Installation"),
                new InstallationMyJobsDetailView(controller), new InstallationMyJobsContentView(controller), parent) {}
