/*
 * Shows the project and bid lists of the CRM as paged cards with sorting, export and deletion.
 * `CrmRecordTab` holds the common screen, and each subclass supplies only a `Config` of texts and
 * callbacks that read its own part of the controller's state. Ticked ids and the sort flag live in
 * the lead list state, which both tabs use. A tick on a card changes that list, and its listener
 * then updates the delete button and the cards, so the cards hold no selection of their own that
 * counts.
 */
#include "infrastructure/component/molekul/crm/view/crm_record_tabs.h"

#include "datalayers/models/bid/bid_list_response.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/lead_card.h"
#include "infrastructure/component/molekul/crm/view/leads_view.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_direct_project.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_menu.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/project_title.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

namespace {

QCoro::Task<> reloadBidTab(CrmController* c) { co_await c->fetchBidList(); }  // unguarded: the list's reload, the last step
QCoro::Task<> reloadProjectTab(CrmController* c) { co_await c->fetchProjectList(); }  // unguarded: the list's reload, the last step

// Gives the tool row's buttons one look; they differ in text, colour, icon and width. The object
// name is built by the caller from the tab's prefix, which keeps the two tabs' buttons apart.
QWidget* recordTabButton(const QString& text, QRgb background, const QString& icon, int width, const QString& name,
                         std::function<void()> onPressed) {
    auto* b = new ElevatedVeltaroButton({.text = text,
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = background,
                                         .onPressed = std::move(onPressed),
                                         .shape = 6,
                                         .width = qreal(width),
                                         .height = 48,
                                         .icon = icon,
                                         .iconWidth = 18,
                                         .iconColor = KitColor::white});
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Ticks or unticks `id` among the rows picked for deletion.
void toggleRecordId(CrmController* c, const QString& id) {
    // With "a" and "b" ticked, toggling "a" leaves "b", and toggling "c" adds it at the end. The
    // change reaches the cards through the listener on `selectedIds`, not from here.
    auto& ids = c->leads().selectedIds;
    const qsizetype at = ids().indexOf(id);
    if (at >= 0) ids.removeAt(at);
    else ids.append(id);
}

}  // namespace

// Builds the whole tab from the config. The listeners are set at the end because they use the
// frame, the chip's box and the delete button.
CrmRecordTab::CrmRecordTab(CrmController* controller, Config config, QWidget* parent)
    : QWidget(parent), controller_(controller), config_(std::move(config)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without a controller the tab stays an empty column: `frame_` is not made, and the other
    // methods check for that or for the controller.
    if (!controller) return;
    // The callbacks below hold this guarded pointer and test it, as they can run after the
    // controller is gone.
    QPointer<CrmController> c = controller;
    const QString prefix = config_.prefix;
    // The role is read once, while the tab is built, and decides both the direct project button
    // and whether cards can be ticked.
    const bool admin = controller->shared().userRole() == u"Administrator";

    // Header: the chip while a sort is applied, the sort and the export.
    auto* headerActions = new QWidget;
    auto* headerRow = new QHBoxLayout(headerActions);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(6);
    // Keeps a place ahead of the sort button, so `rebuildChip` can add and remove the chip without
    // changing the header's order.
    chipBox_ = new QHBoxLayout;
    chipBox_->setContentsMargins(0, 0, 0, 0);
    headerRow->addLayout(chipBox_);
    QToolButton* sort = LeadsView::headerButton(QStringLiteral("assets/icons/ic_sort.svg"), prefix + QStringLiteral("Sort"));
    QToolButton* print = LeadsView::headerButton(QStringLiteral("assets/icons/ic_print.svg"), prefix + QStringLiteral("Export"));
    headerRow->addWidget(sort);
    headerRow->addWidget(print);
    // One reload serves the sort sheet, the search, the deletion and the chip, so each of them
    // refreshes this tab's list and not another's.
    const CrmReload reload = config_.reload;
    connect(sort, &QToolButton::clicked, this, [c, reload] {
        if (c) showCrmSortSheet(c, reload);
    });
    const auto fetchExport = config_.fetchExport;
    // `this` is the connection's context object, so Qt drops the connection with the tab and the
    // captured pointer is not used afterwards. A tab without an export function ignores the press.
    connect(print, &QToolButton::clicked, this, [c, fetchExport, this] {
        if (c && fetchExport) LeadsView::exportList(c, this, fetchExport);
    });

    // Tool row: "Add Direct Project" for administrators, the delete button while rows are ticked.
    auto* tools = new QWidget;
    auto* toolRow = new QHBoxLayout(tools);
    toolRow->setContentsMargins(0, 0, 0, 0);
    toolRow->setSpacing(10);
    // Both conditions are needed: the project tab asks for the button, and only an administrator
    // gets it.
    if (config_.addDirect && admin)
        toolRow->addWidget(recordTabButton(QStringLiteral("Add Direct Project"), KitColor::darkText,
                                           QStringLiteral("assets/icons/ic_add.svg"), 200, prefix + QStringLiteral("AddDirect"),
                                           [c] {
                                               if (c) crmdirect::startDirectProject(*c);
                                           }));
    const QString heading = config_.deleteHeading;
    deleteButton_ = recordTabButton(config_.deleteText, KitColor::brandRed, QStringLiteral("assets/icons/ic_delete.svg"), 170,
                                    prefix + QStringLiteral("Delete"), [c, heading, reload] {
                                        if (c) LeadsView::confirmDelete(c, heading, reload);
                                    });
    // The button stays in the row from the start, and `updateSelection` only shows or hides it.
    toolRow->addWidget(deleteButton_);

    // Copied out of the config, so the frame's callbacks depend on their own captures and not on
    // the tab.
    auto card = config_.card;
    auto rowId = config_.rowId;
    const PagedListFrame::EmptyState empty = config_.empty;
    frame_ = new PagedListFrame({
        .heading = [title = config_.title] { return title; },
        .headingAction = headerActions,
        .search = config_.search,
        // The search keeps the page shown.
        .onSearch =
            [c, reload] {
                // The task that the reload returns is not awaited, so the search handler goes on
                // at once.
                if (c && reload) reload(c);
            },
        .searchActions = tools,
        .isLoading = config_.isLoading,
        .rowCount = config_.rowCount,
        .card =
            [c, card, rowId, admin](int row) -> QWidget* {
                if (!c || !card) return nullptr;
                const QString id = rowId(row);
                // The tick is read from the shared list each time a card is made, so a ticked row
                // is still ticked after its card has been built anew.
                LeadCard* w = card(row, admin, c->leads().selectedIds().contains(id));
                // The id travels with the card, so `updateSelection` can match cards to ids even
                // if the row numbers have changed since.
                w->setProperty("recordId", id);
                return w;
            },
        .emptyState = [empty] { return empty; },
        .links = config_.links,
        .currentPage = config_.currentPage,
        .onPage = config_.onPage,
        .changes = config_.changes,
        .namePrefix = prefix,
    });
    column->addWidget(frame_);

    CrmLeadListState& s = controller->leads();
    s.isSortApplied.listen(this, [this] { rebuildChip(); });
    s.selectedIds.listen(this, [this] { updateSelection(); });
    // Sets the starting state, as a sort or ticked ids may already exist when the tab is made.
    rebuildChip();
    updateSelection();
}

// Picks the lead cards out of the frame's widgets; null entries and other kinds of widget fail the
// cast and are left out.
QList<LeadCard*> CrmRecordTab::cards() const {
    QList<LeadCard*> out;
    for (QWidget* w : frame_ ? frame_->cards() : QList<QWidget*>())
        if (auto* card = qobject_cast<LeadCard*>(w)) out.append(card);
    return out;
}

// Drops the chip and makes a new one if a sort is applied, so calling it repeatedly still leaves
// one chip at most.
void CrmRecordTab::rebuildChip() {
    if (chip_) {
        // Hidden at once because `deleteLater` waits for the event loop, and the old chip would
        // otherwise stand beside the new one until then. The delay also keeps the chip alive if
        // its own click led here.
        chip_->hide();
        chip_->deleteLater();
        chip_ = nullptr;
    }
    if (!controller_ || !controller_->leads().isSortApplied()) return;
    chip_ = new CrmSortChip(controller_, config_.reload);
    chip_->setObjectName(config_.prefix + QStringLiteral("SortChip"));
    chipBox_->addWidget(chip_);
}

// Marks the existing cards in place instead of rebuilding them. With "a" and "c" ticked, the cards
// "a" and "c" of three are marked, "b" is cleared and the delete button appears.
void CrmRecordTab::updateSelection() {
    if (!controller_) return;
    const QList<QString>& ids = controller_->leads().selectedIds();
    deleteButton_->setVisible(!ids.isEmpty());
    for (LeadCard* card : cards()) card->setSelected(ids.contains(card->property("recordId").toString()));
}

QString ProjecCRMView::titleOf(const project::project_list::Datum& row) { return projecttitle::title(row); }

// The config is made by a lambda called on the spot, because the base class needs it before this
// object's own part exists. The lambda therefore uses the constructor's argument and no members.
ProjecCRMView::ProjecCRMView(CrmController* controller, QWidget* parent)
    : CrmRecordTab(
          controller,
          [controller] {
              QPointer<CrmController> c = controller;
              // Null without a controller; the search and the change signals are then left out,
              // and the callbacks return neutral values such as no rows and page 1.
              CrmProjectState* s = controller ? &controller->projects() : nullptr;
              Config k{
                  .title = QStringLiteral("Project"),
                  .prefix = QStringLiteral("projectCrm"),
                  .deleteText = QStringLiteral("Delete Project"),
                  .deleteHeading = QStringLiteral("Delete Project"),
                  .addDirect = true,
                  .empty = {QStringLiteral("No project yet"),
                            QStringLiteral("When you have any projects, they\u2019ll show up here."),
                            QStringLiteral("assets/icons/ic_projectcrmzero.svg"), 140},
                  .search = s ? &s->searchProject : nullptr,
                  .reload = reloadProjectTab,
                  .fetchExport = &CrmController::fetchExportProject,
                  .isLoading = [c] { return c && c->projects().isLoadingProject(); },
                  .rowCount = [c] { return c ? int(c->projects().projectList.size()) : 0; },
                  .rowId = [c](int row) { return c ? c->projects().projectList.at(row).id.value_or(QString()) : QString(); },
                  .card =
                      [c](int row, bool selectable, bool selected) {
                          // Called through the base's card callback, which has already tested the
                          // controller. The row is copied, so a tap opens the project the card
                          // shows even if the list has been reloaded in between.
                          const project::project_list::Datum d = c->projects().projectList.at(row);
                          const QString id = d.id.value_or(QString());
                          const QString title = titleOf(d);
                          return new LeadCard(
                              LeadCard::Content{.title = title,
                                                .stage = d.projectStatus.value_or(QString()),
                                                .bandLeft = d.clientName.value_or(QString()),
                                                .bandRight = CrmController::countPercent(d.images) + u'%',
                                                .bandRightBold = true,
                                                .namePrefix = QStringLiteral("project")},
                              {.selectable = selectable,
                               .selected = selected,
                               .onToggle = [c, id] { if (c) toggleRecordId(c, id); },
                               .onTap = [c, d, title] { if (c) c->openProjectRow(d, title); }});
                      },
                  .links = [c] { return c ? c->projects().projectMeta().links : QList<PageLink>(); },
                  .currentPage = [c] { return c ? c->projects().paggingProjectList() : 1; },
                  .onPage = [c](int page) { if (c) c->fetchProjectWithPagination(page); },
              };
              // These four signals belong to the values that the callbacks above read: the rows,
              // the loading flag, the page links and the page number. A callback that reads a
              // further value needs its signal added here.
              if (s)
                  k.changes = {s->projectList.signal(), s->isLoadingProject.signal(), s->projectMeta.signal(),
                               s->paggingProjectList.signal()};
              return k;
          }(),
          parent) {
    setObjectName(QStringLiteral("ProjecCRMView"));
}

// Keeps two cases apart: a bid without an address passes no value, while an address without a name
// passes an empty text.
QString BidCRMView::titleOf(const bid::bid_list::Datum& row) {
    return crmopen::recordTitle(row.bidNo.value_or(QString()), row.bidVersion,
                                row.contactAddress ? std::optional<QString>(row.contactAddress->name.value_or(QString()))
                                                   : std::nullopt);
}

// Follows the same pattern as the project tab, but does not ask for the direct project button.
BidCRMView::BidCRMView(CrmController* controller, QWidget* parent)
    : CrmRecordTab(
          controller,
          [controller] {
              QPointer<CrmController> c = controller;
              // Taken from the raw argument while the config is built; the callbacks go through
              // the guarded pointer instead.
              CrmBidState* s = controller ? &controller->bids() : nullptr;
              Config k{
                  .title = QStringLiteral("Bid"),
                  .prefix = QStringLiteral("bidCrm"),
                  .deleteText = QStringLiteral("Delete Bid"),
                  .deleteHeading = QStringLiteral("Delete BID"),
                  .empty = {QStringLiteral("No bid yet"), QStringLiteral("When you have any bids, they\u2019ll show up here."),
                            QStringLiteral("assets/icons/ic_bidcrmzero.svg"), 140},
                  .search = s ? &s->searchBid : nullptr,
                  .reload = reloadBidTab,
                  .fetchExport = &CrmController::fetchExportBid,
                  .isLoading = [c] { return c && c->bids().isLoadingBid(); },
                  .rowCount = [c] { return c ? int(c->bids().bidList.size()) : 0; },
                  .rowId = [c](int row) { return c ? c->bids().bidList.at(row).id.value_or(QString()) : QString(); },
                  .card =
                      [c](int row, bool selectable, bool selected) {
                          // Needs a tested controller and a valid row, as in the project tab, and
                          // copies the bid for the tap handler.
                          const bid::bid_list::Datum d = c->bids().bidList.at(row);
                          const QString id = d.id.value_or(QString());
                          // The same title goes on the card and to `openBidRow`. The priority is
                          // limited to 0 to 3 as a 64-bit number before it is narrowed, so 7 gives
                          // three stars and -1 gives none.
                          const QString title = titleOf(d);
                          // A bid without a priority shows no star, one without history an empty text.
                          return new LeadCard(
                              LeadCard::Content{.title = title,
                                                .stars = int(std::clamp<qint64>(d.priority.value_or(0), 0, 3)),
                                                .stage = d.statusSub.value_or(QString()),
                                                .bandLeft = d.clientName.value_or(QString()),
                                                .bandRight = d.histories.isEmpty()
                                                                 ? QString()
                                                                 : d.histories.first().desc.value_or(QString()),
                                                .namePrefix = QStringLiteral("bid")},
                              {.selectable = selectable,
                               .selected = selected,
                               .onToggle = [c, id] { if (c) toggleRecordId(c, id); },
                               .onTap = [c, d, title] { if (c) c->openBidRow(d, title); }});
                      },
                  .links = [c] { return c ? c->bids().bidMeta().links : QList<PageLink>(); },
                  .currentPage = [c] { return c ? c->bids().bidPage() : 1; },
                  .onPage = [c](int page) { if (c) c->fetchBidWithPagination(page); },
              };
              // Without a state object the list of signals stays empty. Otherwise it names the
              // four values that the bid callbacks read, and must grow with them.
              if (s) k.changes = {s->bidList.signal(), s->isLoadingBid.signal(), s->bidMeta.signal(), s->bidPage.signal()};
              return k;
          }(),
          parent) {
    setObjectName(QStringLiteral("BidCRMView"));
}
