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
#include "platform/navigator.h"
#include "presentation/users/controllers/users_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

struct StatusOption {
    const char* label;
    const char* status;
    const char* icon;
    const char* objectName;
};
constexpr StatusOption kOptions[] = {
    {"Show All", "", "", "requestRolesStatusAll"},
    {"Request", "Open", "assets/icons/ic_waiting_job.svg", "requestRolesStatusOpen"},
    {"Approved", "Approved", "assets/icons/ic_approve_job.svg", "requestRolesStatusApproved"},
    {"Rejected", "Rejected", "assets/icons/ic_rejected_job.svg", "requestRolesStatusRejected"},
    {"Canceled", "Canceled", "assets/icons/ic_rejected_job.svg", "requestRolesStatusCanceled"},
};

KitButton::Look optionLook(const StatusOption& o, bool chosen) {
    KitButton::Look l;
    l.background = KitColor::argb(chosen ? KitColor::darkText : KitColor::lightGrey);
    l.radius = 6;
    l.text = QString::fromLatin1(o.label);
    l.textStyle = TextStyle{14, QFont::DemiBold};
    l.textColor = KitColor::argb(chosen ? KitColor::white : KitColor::black);
    l.icon = QString::fromLatin1(o.icon);
    l.iconWidth = *o.icon ? 20 : 0;
    l.contentAlign = Qt::AlignLeft | Qt::AlignVCenter;
    return l;
}

}  // namespace

QWidget* RequestRolesView::buildSortByStatusBody(UsersController* controller) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("requestRolesSortBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QPointer<UsersController> c = controller;
    if (!c) return body;
    QList<KitButton*> buttons;
    for (const StatusOption& o : kOptions) {
        const QString status = QString::fromLatin1(o.status);
        auto* b = new KitButton(optionLook(o, false), [c, status] {
            if (c) c->statusRequestRole = status;
        });
        b->setObjectName(QString::fromLatin1(o.objectName));
        b->setFixedSize(300, 40);
        b->setCursor(Qt::PointingHandCursor);
        column->addWidget(b, 0, Qt::AlignHCenter);
        buttons.append(b);
    }
    auto redraw = [c, buttons] {
        if (!c) return;
        for (qsizetype i = 0; i < buttons.size(); ++i)
            buttons[i]->setLook(optionLook(kOptions[i], c->statusRequestRole() == QLatin1String(kOptions[i].status)));
    };
    c->statusRequestRole.listen(body, redraw);
    redraw();
    return body;
}

int RequestRolesView::showSortByStatus(UsersController* controller) {
    auto route = std::make_shared<int>(0);
    QPointer<UsersController> c = controller;
    auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Sort by Status");
    o.onCloseTitleHeading = close;
    o.column = buildSortByStatusBody(controller);
    o.stringCancel = QStringLiteral("Done");
    o.onCancel = [close, c] {
        close();
        // The page stays as it is.
        if (c) c->fetchListUsersRequestRoles();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    // The kit names its filled button generically; here it is this dialog's "Done".
    if (QWidget* dialog = qb::Navigator::instance().currentWidget())
        if (auto* done = dialog->findChild<QWidget*>(QStringLiteral("dialogFilledButton")))
            done->setObjectName(QStringLiteral("requestRolesSortDone"));
    return *route;
}

RequestRolesView::RequestRolesView(UsersController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("RequestRolesView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Request Role"));
    title->setObjectName(QStringLiteral("requestRolesTitle"));
    headingB1.copyWith(KitColor::darkText).applyTo(title);
    header->addWidget(title);
    header->addStretch();
    auto* sort = new QToolButton;
    sort->setObjectName(QStringLiteral("requestRolesSortButton"));
    sort->setAutoRaise(true);
    sort->setCursor(Qt::PointingHandCursor);
    sort->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_sort.svg"), 28, std::nullopt, 2.0)));
    sort->setIconSize(QSize(28, 28));
    connect(sort, &QToolButton::clicked, this, [this] { showSortByStatus(controller_); });
    header->addWidget(sort);
    column->addLayout(header);

    auto* search = PersonListParts::search(controller ? &controller->searchRequestRole : nullptr, [this] {
        if (!controller_) return;
        // The load reads the page first; the next one starts at 1.
        controller_->fetchListUsersRequestRoles();
        controller_->pageRequestRoles = 1;
    }, QStringLiteral("requestRolesSearch"));
    auto* tools = new QHBoxLayout;
    tools->addWidget(search);
    tools->addStretch();
    column->addLayout(tools);

    model_ = new RequestRolesModel(this);
    QPointer<UsersController> c = controller;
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
             return {.links = c->metaRequestRoles().links, .currentPage = c->pageRequestRoles(), .onPage = [c](int page) {
                         if (!c) return;
                         c->pageRequestRoles = page;
                         c->fetchListUsersRequestRoles();
                     }};
         },
         .pagerChanged = c ? QList<const qb::RxSignal*>{c->metaRequestRoles.signal(), c->pageRequestRoles.signal()}
                           : QList<const qb::RxSignal*>{}});
    connect(list_->rows(), &QListView::clicked, this, [this](const QModelIndex& index) {
        RequestRolesDetail::openFromRow(controller_, index.data(PersonRowModel::IdRole).toString());
    });
    column->addWidget(list_, 1);
    if (controller) model_->bind(controller);
}
