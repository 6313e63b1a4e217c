/*
 * Describes the project list to a PagedListFrame as a set of callbacks that read the controller's
 * list state whenever the frame asks. Searches, page changes and card taps go the other way, into
 * the controller. The view keeps no copy of the rows; the signals handed over as `changes` tie the
 * frame to the list, the loading flag, the page data and the page number.
 */
#include "infrastructure/component/molekul/project/project_view.h"

#include "infrastructure/component/atom/card/two_band_card.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "presentation/crm/controllers/project_title.h"
#include "presentation/project/controllers/project_controller.h"
#include "presentation/project/controllers/project_state.h"

#include <QBoxLayout>
#include <QCoroTask>
#include <QLabel>

ProjectView::ProjectView(ProjectController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ProjectView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without a controller there is no state to bind to: the view stays empty and `frame()`
    // returns null, so callers must allow for that.
    if (!controller) return;
    ProjectListState& s = controller->list();
    // The callbacks capture this guarded pointer and fall back to neutral values once the
    // controller is gone: no rows, page 1, no links.
    QPointer<ProjectController> c(controller);
    // The controller starts the list at its start; the view asks nothing of its own.
    frame_ = new PagedListFrame({
        .heading = [] { return QStringLiteral("Project"); },
        .search = &s.searchController,
        .onSearch =
            [c] {
                if (!c) return;
                // Set before the load starts, so a search begun on page 4, say, asks for the first
                // page of the new result.
                c->list().projectPage = 1;
                c->fetchProjectList();
            },
        .placeholderCount = 6,
        .isLoading = [c] { return c && c->list().isLoadingList(); },
        .rowCount = [c] { return c ? int(c->list().projectList.size()) : 0; },
        .card =
            [c](int row) -> QWidget* {
                if (!c) return nullptr;
                // This reference is good only while the card is being built, since a reload
                // replaces the list. What the card's callbacks need later is therefore captured by
                // value: the status text and the row number.
                const project::project_list::Datum& d = c->list().projectList.at(row);
                // A row without a status, client or number shows an empty text there.
                const QString status = d.projectStatus.value_or(QString());
                auto* card = new TwoBandCard({
                    .title = projecttitle::title(d),
                    .titleStyle = headingB4.withWeight(QFont::DemiBold),
                    .bandLeft = d.clientName.value_or(QString()),
                    .bandRight = ProjectController::countPercent(d.images) + u'%',
                    .namePrefix = QStringLiteral("project"),
                    .onTap =
                        [c, row] {
                            // The row number is resolved by the controller at the time of the tap,
                            // not when the card was built.
                            if (c) c->openProjectRow(row);
                        },
                    .decorate =
                        [status](QBoxLayout*, QBoxLayout* upperColumn) {
                            // The status on a line of its own under the title, at the right.
                            auto* label = TwoBandCard::cardText(status, regular6, QStringLiteral("projectStatus"));
                            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                            upperColumn->addWidget(label);
                        },
                });
                card->setObjectName(QStringLiteral("projectCard"));
                // Ties the card to its project independently of the row number; a project without
                // an id gets an empty string.
                card->setProperty("projectId", d.id.value_or(QString()));
                return card;
            },
        .emptyState =
            [] {
                return PagedListFrame::EmptyState{QStringLiteral("No project yet"),
                                                  QStringLiteral("When you have any projects, they\u2019ll show up here."),
                                                  QStringLiteral("assets/icons/ic_projectzero.svg"), 140};
            },
        .links = [c] { return c ? c->list().projectMeta().links : QList<PageLink>(); },
        .currentPage = [c] { return c ? c->list().projectPage() : 1; },
        .onPage =
            [c](int page) {
                if (c) c->fetchWithPagination(page);
            },
        .changes = {s.projectList.signal(), s.isLoadingList.signal(), s.projectMeta.signal(), s.projectPage.signal()},
        .namePrefix = QStringLiteral("projectList"),
    });
    column->addWidget(frame_);
}
