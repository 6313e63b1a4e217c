/*
 * Builds the installation job list by handing a PagedListFrame a set of callbacks that read the
 * controller's list state. The frame asks for heading, row count, cards, links and page through
 * these callbacks; user input goes back through the controller's fetch and open calls. No job data
 * is kept in the widget itself. The callbacks hold the controller through a QPointer, so after its
 * destruction they answer with neutral values. The static jobTitle is also used by the job page,
 * which keeps both titles under one rule.
 */
#include "infrastructure/component/molekul/myjobs/view/myjobinstallation/installation_my_jobs.h"

#include "infrastructure/component/atom/card/two_band_card.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "presentation/crm/controllers/crm_record_menu.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Takes a value that may arrive as text or as an integer: text is kept as it is, 1024 becomes
// "1024". Any other kind, a fraction or a null included, gives an empty string.
QString installationAnyText(const qb::Any& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer()) return QString::number(v.get<qint64>());
    return QString();
}

// As many red stars as the priority; none without one.
void addPriorityStars(QBoxLayout* row, std::optional<qint64> priority) {
    // The clamp runs on the 64-bit value before the cast to int, so a huge number cannot wrap. A
    // priority of 3 gives 3 stars, 25 gives 10, and -1 or none gives 0, which leaves the row
    // without even an empty holder widget.
    const int count = int(std::clamp<qint64>(priority.value_or(0), 0, 10));
    if (count == 0) return;
    auto* stars = new QWidget;
    stars->setObjectName(QStringLiteral("installationJobStars"));
    stars->setProperty("count", count);
    auto* h = new QHBoxLayout(stars);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    for (int i = 0; i < count; ++i) {
        auto* star = new KitLabel;
        star->setObjectName(QStringLiteral("installationJobStar"));
        star->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_star.svg"), 18, KitColor::brandRed, 2.0));
        h->addWidget(star);
    }
    row->addWidget(stars, 0, Qt::AlignVCenter);
}

}  // namespace

QString InstallationMyJobs::jobTitle(const QString& statusSub, const QString& leadNo, const QString& bidNo,
                                     std::optional<qint64> bidVersion, const std::optional<QString>& site, bool onCard) {
    // The stage is compared exactly, case included. Outside that stage the version is passed as
    // none, so a bid version on the record never reaches a lead title.
    if (statusSub != u"Proposal Revision") return crmopen::recordTitle(leadNo, std::nullopt, site);
    QString title = crmopen::recordTitle(bidNo, bidVersion, site);
    // Only a missing site counts here, not an empty one. On a card, version 3 without a site gets
    // the blank; version 1 or no version does not.
    if (onCard && !site && bidVersion && *bidVersion != 1) title += u' ';
    return title;
}

InstallationMyJobs::InstallationMyJobs(MyjobsController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("InstallationMyJobs"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without a controller the column stays empty and frame() returns null, so callers have to
    // check it.
    if (!controller) return;
    // This reference is used only while the constructor runs. The callbacks run later and go
    // through the QPointer below instead.
    MyjobsListState& s = controller->lists();
    QPointer<MyjobsController> c(controller);
    frame_ = new PagedListFrame({
        .heading = [] { return QStringLiteral("Installation"); },
        .search = &s.searchController,
        // The search keeps the page.
        .onSearch =
            [c] {
                if (c) c->fetchListInstallation();
            },
        .placeholderCount = 12,
        .placeholderHeight = 110,
        .isLoading = [c] { return c && c->lists().isLoadingInstallation(); },
        .rowCount = [c] { return c ? int(c->lists().installationList.size()) : 0; },
        .card =
            [c](int row) -> QWidget* {
                if (!c) return nullptr;
                const myjobs::installation_list::Datum& d = c->lists().installationList.at(row);
                // An address without a name gives an empty site, not a missing one, so jobTitle
                // adds no trailing blank for it.
                const std::optional<QString> site =
                    d.contactAddress ? std::optional<QString>(d.contactAddress->name.value_or(QString())) : std::nullopt;
                const QString title = jobTitle(d.statusSub.value_or(QString()), d.leadNo.value_or(QString()),
                                               installationAnyText(d.bidNo), d.bidVersion, site, true);
                // Copied out because the decorate callback must not hold on to the list's record,
                // which a new fetch can replace.
                const std::optional<qint64> priority = d.priority;
                auto* card = new TwoBandCard({.title = title,
                                              .titleStyle = headingB4.withWeight(QFont::DemiBold),
                                              .bandLeft = d.clientName.value_or(QString()),
                                              .namePrefix = QStringLiteral("installationJob"),
                                              .onTap =
                                                  [c, row] {
                                                      // The tap passes the row's position, not the job's
                                                      // id, so it fits only the list order the card was
                                                      // built from.
                                                      if (c) c->openInstallationJob(row);
                                                  },
                                              .decorate =
                                                  [priority](QBoxLayout* titleRow, QBoxLayout*) {
                                                      addPriorityStars(titleRow, priority);
                                                  }});
                card->setObjectName(QStringLiteral("installationJobCard"));
                card->setProperty("jobId", d.id.value_or(QString()));
                return card;
            },
        .emptyState =
            [] {
                return PagedListFrame::EmptyState{
                    QStringLiteral("No installation job for you yet"),
                    QStringLiteral("When you have any installation job, they\u2019ll show up here."),
                    QStringLiteral("assets/icons/ic_installationzero.svg"), 200};
            },
        .links = [c] { return c ? c->lists().metaInstallation().links : QList<PageLink>(); },
        .currentPage = [c] { return c ? c->lists().pageInstallation() : 1; },
        .onPage =
            [c](int page) {
                if (c) c->fetchWithPaginationInstallationList(page);
            },
        .changes = {s.installationList.signal(), s.isLoadingInstallation.signal(), s.metaInstallation.signal(),
                    s.pageInstallation.signal()},
        .namePrefix = QStringLiteral("installationJobs"),
    });
    // The layout makes this widget the parent of the frame, which is then deleted with it.
    column->addWidget(frame_);
}
