/*
 * Shows the leads as separately rebuilt parts: the sort chip, the search row, the list body and
 * the page bar. The constructor builds the fixed frame, ties each part to the values of the
 * controller's lead list state it depends on, and then runs each rebuild once. User actions go the
 * other way: the callbacks hold a QPointer to the controller and change that state or start a
 * fetch. Deleting and exporting are static and take the reload step or the export call as a
 * parameter, so they do not depend on a view instance.
 */
#include "infrastructure/component/molekul/crm/view/leads_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/crm_sort_sheet.h"
#include "infrastructure/component/molekul/crm/view/lead_card.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The number of shimmer rows, and the height of each, that stand in for the cards while the leads
// load.
constexpr int kPlaceholders = 10;
constexpr int kPlaceholderHeight = 95;

// Gives the plain list fetch the shape of a reload step, as handed to the sort sheet, the sort
// chip and confirmDelete().
QCoro::Task<> reloadLeads(CrmController* c) {
    co_await c->fetchLeadList();  // unguarded: the list's reload, the last step
}

// The QPointer and the reload step are taken by value, so the coroutine has its own copies after
// it suspends.
QCoro::Task<> deleteThenReload(QPointer<CrmController> c, CrmReload reload) {
    if (!c) co_return;
    // Taken before the wait and asked after it: once the ticket no longer lives, the coroutine
    // ends without using c again.
    const qb::OwnTicket alive = c->ownTicket();
    co_await c->fetchDeleteCRM();
    if (!alive.lives()) co_return;
    // The page reloads whatever the outcome.
    if (reload) co_await reload(c);  // unguarded: the list's reload, the last step
}

// Serves both the search row and the empty state; the object name passed in tells the two buttons
// apart.
QWidget* addLeadButton(CrmController* c, const char* name) {
    QPointer<CrmController> guard = c;
    auto* b = new ElevatedVeltaroButton({.text = QStringLiteral("Add Lead"),
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = KitColor::darkText,
                                         .onPressed = [guard] { LeadsView::addLead(guard); },
                                         .shape = 6,
                                         .width = 130,
                                         .height = 40,
                                         .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                         .iconWidth = 18,
                                         .iconColor = KitColor::white});
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

QToolButton* LeadsView::headerButton(const QString& icon, const QString& name) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(QIcon(Assets::svg(icon, 24, std::nullopt, 2.0)));
    b->setIconSize(QSize(24, 24));
    // The button is larger than its 24 pixel icon, which leaves 8 pixels of tappable margin on
    // each side.
    b->setFixedSize(40, 40);
    return b;
}

LeadsView::LeadsView(CrmController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("LeadsView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    auto* title = new KitLabel(QStringLiteral("Leads"));
    title->setObjectName(QStringLiteral("leadsTitle"));
    headingB1.copyWith(KitColor::darkText).applyTo(title);
    header->addWidget(title, 1);
    // A layout of its own keeps a place to the left of the sort and print buttons, so a chip added
    // later lands there and not at the end of the header.
    headerActions_ = new QHBoxLayout;
    headerActions_->setSpacing(6);
    header->addLayout(headerActions_);
    auto* sort = headerButton(QStringLiteral("assets/icons/ic_sort.svg"), QStringLiteral("leadsSort"));
    auto* print = headerButton(QStringLiteral("assets/icons/ic_print.svg"), QStringLiteral("leadsExport"));
    header->addWidget(sort);
    header->addWidget(print);
    column->addLayout(header);
    paddingEnterMid.addTo(column);

    searchRow_ = new QHBoxLayout;
    searchRow_->setSpacing(10);
    searchRow_->addStretch();
    column->addLayout(searchRow_);
    paddingEnterMid.addTo(column);

    body_ = new QScrollArea;
    body_->setObjectName(QStringLiteral("leadsBody"));
    body_->setFrameShape(QFrame::NoFrame);
    body_->setWidgetResizable(true);
    body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(body_, 1);

    pageBarBox_ = new QVBoxLayout;
    pageBarBox_->setContentsMargins(0, 10, 0, 0);
    column->addLayout(pageBarBox_);

    CrmController* c = controller_;
    // Without a controller the page is only its frame: the two header buttons stay unconnected and
    // no part is filled.
    if (!c) return;
    QPointer<CrmController> guard = c;
    connect(sort, &QToolButton::clicked, this, [guard] {
        if (guard) showCrmSortSheet(guard, reloadLeads);
    });
    connect(print, &QToolButton::clicked, this, [guard, this] { exportLeads(guard, this); });

    CrmLeadListState& s = c->leads();
    s.isSortApplied.listen(this, [this] { rebuildHeader(); });
    connect(&s.searchLead, &TextFieldHolder::replaced, this, [this] { rebuildSearch(); });
    // The list touches three parts: whether the add button shows, the cards themselves, and
    // whether there is a page bar at all.
    s.leadList.listen(this, [this] {
        updateButtons();
        rebuildBody();
        rebuildPageBar();
    });
    s.isLoadingLead.listen(this, [this] { rebuildBody(); });
    // A changed selection only updates the ticks and the delete button. Rebuilding the body here
    // would replace the very card being tapped.
    s.selectedIds.listen(this, [this] {
        updateButtons();
        updateChecks();
    });
    s.leadMeta.listen(this, [this] { rebuildPageBar(); });
    s.leadPage.listen(this, [this] { rebuildPageBar(); });

    // The first fill of the parts. The buttons need no call of their own, since rebuildSearch()
    // ends with updateButtons().
    rebuildHeader();
    rebuildSearch();
    rebuildBody();
    rebuildPageBar();
}

void LeadsView::rebuildHeader() {
    if (chip_) {
        // deleteLater() takes effect only when control is back in the event loop, so the old chip
        // is hidden first and cannot show beside its successor.
        chip_->hide();
        chip_->deleteLater();
        chip_ = nullptr;
    }
    if (!controller_ || !controller_->leads().isSortApplied()) return;
    chip_ = new CrmSortChip(controller_, reloadLeads);
    headerActions_->addWidget(chip_);
}

void LeadsView::rebuildSearch() {
    // The row is rebuilt whole: the field follows the current search holder.
    while (searchRow_->count() > 0) {
        QLayoutItem* item = searchRow_->takeAt(0);
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // takeAt() gives the item to the caller, and deleting a widget's item leaves the widget
        // alone, hence the separate deleteLater(). Stretch items have no widget and need only this
        // delete.
        delete item;
    }
    // Cleared before the controller check, so that even an early return leaves no pointer to a
    // button that is about to be deleted.
    addButton_ = deleteButton_ = nullptr;
    search_ = nullptr;
    CrmController* c = controller_;
    if (!c) return;
    QPointer<CrmController> guard = c;
    search_ = new InputVeltaroSufix({.controller = c->leads().searchLead.current(),
                                     .hint = QStringLiteral("Search"),
                                     .width = 300,
                                     .onSearch = [guard] {
                                         if (guard) guard->fetchLeadList();
                                     }});
    search_->setObjectName(QStringLiteral("leadsSearch"));
    searchRow_->addWidget(search_);
    searchRow_->addStretch();
    addButton_ = addLeadButton(c, "leadsAddLead");
    searchRow_->addWidget(addButton_);
    deleteButton_ = new ElevatedVeltaroButton({.text = QStringLiteral("Delete Lead"),
                                               .textStyle = headingSemi5,
                                               .textColor = KitColor::white,
                                               .backgroundColor = KitColor::brandRed,
                                               .onPressed = [guard] { confirmDelete(guard); },
                                               .shape = 6,
                                               .width = 140,
                                               .height = 40,
                                               .icon = QStringLiteral("assets/icons/ic_delete.svg"),
                                               .iconWidth = 18,
                                               .iconColor = KitColor::white});
    deleteButton_->setObjectName(QStringLiteral("leadsDeleteLead"));
    deleteButton_->setCursor(Qt::PointingHandCursor);
    searchRow_->addWidget(deleteButton_);
    // The new buttons take their visibility from the current list and selection, not from the
    // buttons they replace.
    updateButtons();
}

// With three leads and none picked, only "Add Lead" shows; picking one brings up "Delete Lead".
// With no leads, the add button goes from this row because the empty state carries its own.
void LeadsView::updateButtons() {
    if (!controller_) return;
    if (addButton_) addButton_->setVisible(!controller_->leads().leadList.isEmpty());
    if (deleteButton_) deleteButton_->setVisible(!controller_->leads().selectedIds.isEmpty());
}

void LeadsView::rebuildBody() {
    // The cards belong to the page taken out next, so updateChecks() must not find them here any
    // more.
    cards_.clear();
    // setWidget() would delete the old page on the spot. Taking it out first allows deleteLater(),
    // which matters when the rebuild was set off from within one of its cards.
    if (QWidget* old = body_->takeWidget()) old->deleteLater();
    CrmController* c = controller_;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("leadsPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 6, 0);
    column->setSpacing(10);
    if (!c) {
        body_->setWidget(page);
        return;
    }
    const CrmLeadListState& s = c->leads();
    // Loading is tested first, so the placeholders replace even rows still in the list, and "No
    // leads yet" appears only when nothing is loading.
    if (s.isLoadingLead()) {
        for (int i = 0; i < kPlaceholders; ++i) column->addWidget(new ShimmerRowPlaceholder(kPlaceholderHeight));
        column->addStretch();
    } else if (!s.leadList.isEmpty()) {
        // Only administrators may pick rows, and so delete.
        const bool selectable = c->shared().userRole() == u"Administrator";
        QPointer<CrmController> guard = c;
        for (const auto& row : s.leadList()) {
            const QString id = row.id.value_or(QString());
            auto* card = new LeadCard(row, {.selectable = selectable,
                                            .selected = s.selectedIds().contains(id),
                                            .onToggle = [guard, id] {
                                                if (!guard) return;
                                                auto& ids = guard->leads().selectedIds;
                                                // Toggles the id: with "a" and "b" picked, a tap on
                                                // "a" leaves "b", and the next tap appends "a"
                                                // again, giving "b", "a". The selectedIds listener
                                                // then updates the ticks.
                                                const qsizetype at = ids().indexOf(id);
                                                if (at >= 0) ids.removeAt(at);
                                                else ids.append(id);
                                            },
                                            .onTap = [guard, row] {
                                                // The callback holds its own copy of the row, so a
                                                // tap opens the lead as it was when the card was
                                                // built.
                                                if (guard) guard->openLeadRow(row);
                                            }});
            // updateChecks() matches cards to the selection through this property.
            card->setProperty("leadId", id);
            cards_.append(card);
            column->addWidget(card);
        }
        column->addStretch();
    } else {
        auto* blank = new ScreenBlank(
            {.title = QStringLiteral("No leads yet"),
             .desc = QStringLiteral("When you have any leads, they\u2019ll show up here. Or you can make one by adding it."),
             .icon = QStringLiteral("assets/icons/ic_leadzero.svg"),
             .iconWidth = 160,
             .extra = addLeadButton(c, "leadsEmptyAddLead")});
        blank->setObjectName(QStringLiteral("leadsEmpty"));
        // The stretch factor lets the empty state take the full height, so this branch adds no
        // closing stretch.
        column->addWidget(blank, 1);
    }
    body_->setWidget(page);
}

// Goes over the existing cards and sets each tick from the selection, so the page and its scroll
// position stay as they are.
void LeadsView::updateChecks() {
    if (!controller_) return;
    const QList<QString>& ids = controller_->leads().selectedIds();
    for (LeadCard* card : cards_) card->setSelected(ids.contains(card->property("leadId").toString()));
}

// The bar gets its links and current page only at construction, so a change of either means a new
// bar. An empty list leaves none.
void LeadsView::rebuildPageBar() {
    if (pageBar_) {
        pageBar_->hide();
        pageBar_->deleteLater();
        pageBar_ = nullptr;
    }
    CrmController* c = controller_;
    if (!c || c->leads().leadList.isEmpty()) return;
    QPointer<CrmController> guard = c;
    pageBar_ = new PageBar({.links = c->leads().leadMeta().links,
                            .currentPage = c->leads().leadPage(),
                            .onPage = [guard](int page) {
                                if (guard) guard->fetchLeadsWithPagination(page);
                            }});
    pageBarBox_->addWidget(pageBar_);
}

void LeadsView::addLead(CrmController* c) {
    if (!c) return;
    // Always a new lead, whatever mode a project edit, a calculation page or a menu tap left.
    c->shared().isEdit = false;
    c->menu().formMode = 1;
    c->fetchListContact();
    CrmLeadFormState& f = c->leadForm();
    // These values and the text fields below may still hold an earlier form's entries, which would
    // otherwise carry over into the new lead.
    f.contactId = QString();
    f.contactAddressId = QString();
    f.leadCategory = QString();
    f.leadType = QString();
    // Unlike the plain fields around it, the lead id is set with a ticket of the shared state. The
    // empty id means that no existing lead is addressed.
    c->shared().leadId.set(c->shared().ticket(), QString());
    f.electricalUse.renew();
    f.description.renew();
    f.clientName.renew();
    f.estimatedMonthlyBill.renew();
}

int LeadsView::confirmDelete(CrmController* controller) {
    return confirmDelete(controller, QStringLiteral("Delete CRM"), reloadLeads);
}

int LeadsView::confirmDelete(CrmController* controller, const QString& heading, CrmReload reload) {
    // Shared with both callbacks, because the route id exists only after the dialog has been
    // opened; it is stored before this function returns.
    auto route = std::make_shared<int>(0);
    QPointer<CrmController> c = controller;
    DialogVeltaro::Options o;
    o.title = heading;
    o.desc = QStringLiteral("Once you delete it, you\u2019re not be able to taking it back.");
    // As the labels show, the confirm slot is the harmless one here: it carries "Cancel", and the
    // deletion hangs on onCancel.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Delete");
    o.onCancel = [route, c, reload] {
        // The dialog closes before the deletion starts, so it does not stay open during the
        // request. deleteThenReload() copes with a controller that is gone by then.
        qb::Navigator::instance().popRoute(*route);
        deleteThenReload(c, reload);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}

// Not a coroutine itself: it passes on the task of exportList(), with the lead export as the
// method to call.
QCoro::Task<> LeadsView::exportLeads(QPointer<CrmController> c, QPointer<QWidget> context) {
    return exportList(std::move(c), std::move(context), &CrmController::fetchExportLead);
}

// The export is a pointer to a controller method, so the same steps fit any method without
// arguments that returns a task: run it, read the URL it left, download the file.
QCoro::Task<> LeadsView::exportList(QPointer<CrmController> c, QPointer<QWidget> context,
                                    QCoro::Task<> (CrmController::*fetchExport)()) {
    if (!c) co_return;
    const qb::OwnTicket alive = c->ownTicket();
    // Named, not a temporary of the co_await: GCC 12 mishandles those across the suspension.
    auto exporting = (c.data()->*fetchExport)();
    co_await exporting;
    if (!alive.lives()) co_return;
    // The URL is read from the lead list state whichever method was passed, so that method has to
    // leave its result there.
    const QString url = c->leads().exportUrl();
    // An empty URL means there is nothing to fetch, and the export ends without a download.
    if (url.isEmpty()) co_return;
    QStringList urls;
    urls.append(url);
    co_await c->downloadAndSaveFiles(context, urls);  // unguarded: the download's own outcome, the last step
}
