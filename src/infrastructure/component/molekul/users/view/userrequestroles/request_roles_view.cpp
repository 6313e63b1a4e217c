/*
 * Lays out the title row, the search box and the paged list, and ties them to the controller. Page
 * changes and searches write the page number to the controller before they call
 * fetchListUsersRequestRoles(), and the sort dialog calls the same fetch when it is done. Rows
 * come back by way of the controller's list, which the model follows, so no handler here touches
 * the rows itself. Callbacks that may run later reach the controller through a QPointer and do
 * nothing, or pass on null, once it is gone.
 */
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_view.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/users/view/userlist/person_list_parts.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_model.h"
#include "infrastructure/component/organism/global/sort_by_status_dialog.h"
#include "platform/navigator.h"
#include "presentation/users/controllers/users_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Each option holds its label, the status it filters by, its icon and its object name. Label and
// status differ for "Request", which filters by "Open", the same pairing the model's badge uses.
// "Show All" has neither a status nor an icon.
QList<sortbystatus::Option> requestRoleStatusOptions() {
    return {
        {QStringLiteral("Show All"), QString(), QString(), QStringLiteral("requestRolesStatusAll")},
        {QStringLiteral("Request"), QStringLiteral("Open"), QStringLiteral("assets/icons/ic_waiting_job.svg"),
         QStringLiteral("requestRolesStatusOpen")},
        {QStringLiteral("Approved"), QStringLiteral("Approved"), QStringLiteral("assets/icons/ic_approve_job.svg"),
         QStringLiteral("requestRolesStatusApproved")},
        {QStringLiteral("Rejected"), QStringLiteral("Rejected"), QStringLiteral("assets/icons/ic_rejected_job.svg"),
         QStringLiteral("requestRolesStatusRejected")},
        {QStringLiteral("Canceled"), QStringLiteral("Canceled"), QStringLiteral("assets/icons/ic_rejected_job.svg"),
         QStringLiteral("requestRolesStatusCanceled")},
    };
}

}  // namespace

// Uses the same options, filter and body name as the dialog in showSortByStatus(), so the two stay
// alike; without a controller there is no filter to bind.
QWidget* RequestRolesView::buildSortByStatusBody(UsersController* controller) {
    return sortbystatus::body(controller, controller ? &controller->statusRequestRole : nullptr,
                              requestRoleStatusOptions(), QStringLiteral("requestRolesSortBody"));
}

int RequestRolesView::showSortByStatus(UsersController* controller) {
    // The function is static and the closing callback runs later, so the callback holds this weak
    // pointer instead of the raw argument.
    QPointer<UsersController> c = controller;
    return sortbystatus::show(controller, controller ? &controller->statusRequestRole : nullptr,
                              requestRoleStatusOptions(), QStringLiteral("requestRolesSortBody"),
                              QStringLiteral("requestRolesSortDone"), [c] {
                                  // The page stays as it is.
                                  if (c) c->fetchListUsersRequestRoles();
                              });
}

RequestRolesView::RequestRolesView(UsersController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("RequestRolesView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* title = new KitLabel(QStringLiteral("Request Role"));
    title->setObjectName(QStringLiteral("requestRolesTitle"));
    headingB1.copyWith(KitColor::darkText).applyTo(title);
    header->addWidget(title);
    header->addStretch();
    // controller_ is read at the click, not captured now, so a controller destroyed in between
    // arrives as null, which showSortByStatus() accepts.
    QWidget* sort = sortbystatus::sortButton(QStringLiteral("requestRolesSortButton"),
                                             [this] { showSortByStatus(controller_); });
    header->addWidget(sort);
    column->addLayout(header);

    // The box is bound straight to the controller's search value, so the callback has only the
    // page and the fetch to deal with.
    auto* search = PersonListParts::search(controller ? &controller->searchRequestRole : nullptr, [this] {
        if (!controller_) return;
        // A new search asks for the first page of its matches.
        controller_->pageRequestRoles = 1;
        controller_->fetchListUsersRequestRoles();
    }, QStringLiteral("requestRolesSearch"));
    auto* tools = new QHBoxLayout;
    tools->addWidget(search);
    tools->addStretch();
    column->addLayout(tools);

    // Made before the list, whose options take the model's pointer.
    model_ = new RequestRolesModel(this);
    QPointer<UsersController> c = controller;
    // The state is passed as functions to be asked again, and the signals beside them tell when:
    // the loading flag has one, the page bar has two, since either new links or a new page number
    // changes it. Without a controller the signals are null or an empty list and the functions
    // give "not loading" and a default bar.
    list_ = new PagedPersonList(
        {.model = model_,
         .badgeWidth = 80,
         .bodyName = QStringLiteral("requestRolesBody"),
         .rowsName = QStringLiteral("requestRolesRows"),
         .shimmerName = QStringLiteral("requestRolesShimmer"),
         .pagerName = QStringLiteral("requestRolesPageBar"),
         .loading = [c] { return c && c->isLoadingRequestRoles(); },
         .loadingChanged = c ? c->isLoadingRequestRoles.signal() : nullptr,
         .pager = [c]() -> PageBar::Options {
             if (!c) return {};
             // The links come from the last response's meta data, but the current page from the
             // controller's own number, which moves as soon as a page is chosen. onPage captures
             // the weak pointer again because it runs long after this function has returned.
             return {.links = c->metaRequestRoles().links, .currentPage = c->pageRequestRoles(), .onPage = [c](int page) {
                         if (!c) return;
                         // Written before the fetch. This value is also one of the page bar's
                         // signals, so choosing page 3 can mark 3 on the bar while its rows are
                         // still on their way.
                         c->pageRequestRoles = page;
                         c->fetchListUsersRequestRoles();
                     }};
         },
         .pagerChanged = c ? QList<const qb::RxSignal*>{c->metaRequestRoles.signal(), c->pageRequestRoles.signal()}
                           : QList<const qb::RxSignal*>{}});
    // Passes the request's id instead of its row number, because a reset can put another request
    // on that row. A request without an id gives an empty text.
    connect(list_->rows(), &QListView::clicked, this, [this](const QModelIndex& index) {
        RequestRolesDetail::openFromRow(controller_, index.data(PersonRowModel::IdRole).toString());
    });
    // The stretch of 1 gives the list all the height that the header and the tools leave over.
    column->addWidget(list_, 1);
    // Without a controller the model is never bound and the list stays empty.
    if (controller) model_->bind(controller);
}
