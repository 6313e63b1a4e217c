/*
 * Lets the user choose a direction and a column for the CRM lists and shows the choice as a chip.
 * The sheet's buttons write orderType and orderBy straight into the controller's lead-list state,
 * and the sheet repaints from those two fields. Nothing loads until "Done" closes the route, sets
 * the applied flag and runs the reload the caller passed. The chip's own callback empties the same
 * fields, drops the flag and reloads; its text follows the loading flags, not the fields.
 */
#include "infrastructure/component/molekul/crm/view/crm_sort_sheet.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The buttons have already written the order fields, so only the flag is missing. Both parameters
// come by value: the coroutine keeps its own copies while it is suspended, after the calling
// lambda has returned.
QCoro::Task<> applySort(QPointer<CrmController> c, CrmReload reload) {
    if (!c) co_return;
    c->leads().isSortApplied = true;
    if (reload) co_await reload(c);  // unguarded: the list's reload, the last step
}

QCoro::Task<> clearSort(QPointer<CrmController> c, CrmReload reload) {
    if (!c) co_return;
    // This reference is used only before the co_await, since the controller may be gone once the
    // coroutine resumes. All three fields are reset first, so the reload already sees the cleared
    // sort.
    CrmLeadListState& s = c->leads();
    s.orderType = QString();
    s.orderBy = QString();
    s.isSortApplied = false;
    if (reload) co_await reload(c);  // unguarded: the list's reload, the last step
}

// Makes a complete look each time, because a change of state replaces the whole look; text and
// border turn red together.
KitButton::Look directionLook(const QString& text, bool on) {
    KitButton::Look l;
    l.text = text;
    l.textStyle = headingSemi5;
    l.textColor = KitColor::argb(on ? KitColor::brandRed : KitColor::grey);
    l.border = KitColor::argb(on ? KitColor::brandRed : KitColor::grey);
    l.radius = 6;
    return l;
}

// Here the icon alone tells the state, while the text keeps one colour.
KitButton::Look radioLook(const QString& text, bool on) {
    KitButton::Look l;
    l.text = text;
    l.textStyle = regular4;
    l.textColor = KitColor::argb(KitColor::darkText);
    l.icon = on ? QStringLiteral("assets/icons/ic_radioon.svg") : QStringLiteral("assets/icons/ic_radiooff.svg");
    l.iconWidth = 20;
    l.contentAlign = Qt::AlignLeft | Qt::AlignVCenter;
    l.paddingH = 0;
    return l;
}

}  // namespace

// The widget comes back without a parent, so the caller has to place it. Without a controller it
// is an empty box with only its name and minimum width.
QWidget* buildCrmSortBody(CrmController* controller) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("crmSortBody"));
    body->setMinimumWidth(360);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QPointer<CrmController> c = controller;
    if (!c) return body;
    CrmLeadListState& s = c->leads();

    auto* directions = new QHBoxLayout;
    directions->setSpacing(10);
    // All four buttons start as not chosen; the redraw at the end of the function gives them their
    // real state.
    auto* asc = new KitButton(directionLook(QStringLiteral("Ascending"), false), [c] {
        if (c) c->leads().orderType = QStringLiteral("asc");
    });
    asc->setObjectName(QStringLiteral("sortAscending"));
    auto* desc = new KitButton(directionLook(QStringLiteral("Descending"), false), [c] {
        if (c) c->leads().orderType = QStringLiteral("desc");
    });
    desc->setObjectName(QStringLiteral("sortDescending"));
    for (KitButton* b : {asc, desc}) {
        b->setFixedHeight(36);
        b->setCursor(Qt::PointingHandCursor);
        directions->addWidget(b, 1);
    }
    column->addLayout(directions);

    auto* priority = new KitButton(radioLook(QStringLiteral("Priority"), false), [c] {
        if (c) c->leads().orderBy = QStringLiteral("priority");
    });
    priority->setObjectName(QStringLiteral("sortPriority"));
    auto* created = new KitButton(radioLook(QStringLiteral("Date Created"), false), [c] {
        if (c) c->leads().orderBy = QStringLiteral("created_at");
    });
    created->setObjectName(QStringLiteral("sortDateCreated"));
    for (KitButton* b : {priority, created}) {
        b->setFixedHeight(32);
        b->setCursor(Qt::PointingHandCursor);
        column->addWidget(b);
    }

    // Copies the button pointers and the guarded controller, so it can run after this function has
    // returned. With type "asc" and an empty column, Ascending is red, Descending grey and both
    // radio icons are off.
    auto redraw = [=] {
        if (!c) return;
        const QString type = c->leads().orderType();
        const QString by = c->leads().orderBy();
        asc->setLook(directionLook(QStringLiteral("Ascending"), type == u"asc"));
        desc->setLook(directionLook(QStringLiteral("Descending"), type == u"desc"));
        priority->setLook(radioLook(QStringLiteral("Priority"), by == u"priority"));
        created->setLook(radioLook(QStringLiteral("Date Created"), by == u"created_at"));
    };
    s.orderType.listen(body, redraw);
    s.orderBy.listen(body, redraw);
    redraw();
    return body;
}

int showCrmSortSheet(CrmController* controller, CrmReload reload) {
    // The callbacks need the route id before the dialog has returned it, so they share this
    // integer, which is filled in afterwards.
    auto route = std::make_shared<int>(0);
    QPointer<CrmController> c = controller;
    auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Sort and Filter");
    // The close icon only pops the route: a choice already tapped stays in the fields, with no
    // flag set and no reload.
    o.onCloseTitleHeading = close;
    o.column = buildCrmSortBody(controller);
    o.stringCancel = QStringLiteral("Done");
    // "Done" sits in the dialog's cancel slot. The sheet closes first and the reload is started
    // without being awaited, so closing doesn't wait for the list.
    o.onCancel = [close, c, reload] {
        close();
        applySort(c, reload);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}

// Only the exact values "asc" and "created_at" are tested, and everything else takes the other
// wording: two empty fields read "Descending / Priority".
QString CrmSortChip::textFor(const QString& orderType, const QString& orderBy) {
    return QString(orderType == u"asc" ? QStringLiteral("Ascending / ") : QStringLiteral("Descending / ")) +
           (orderBy == u"created_at" ? QStringLiteral("Date Created") : QStringLiteral("Priority"));
}

CrmSortChip::CrmSortChip(CrmController* controller, CrmReload reload, QWidget* parent)
    : SortChip(QStringLiteral("crmSortChip"),
               [c = QPointer<CrmController>(controller), reload] { clearSort(c, reload); }, parent),
      controller_(controller) {
    QPointer<CrmController> c = controller;
    auto redraw = [this, c] {
        if (c) setText(textFor(c->leads().orderType(), c->leads().orderBy()));
    };
    // The chip shows the sort in force: a choice left in the sheet by its close icon shows once
    // a load uses it.
    if (c) {
        // The order fields are shared by the lead, bid and project lists, so a load of any of the
        // three refreshes the chip.
        c->leads().isLoadingLead.listen(this, redraw);
        c->bids().isLoadingBid.listen(this, redraw);
        c->projects().isLoadingProject.listen(this, redraw);
    }
    redraw();
}
