/*
 * Shows the contact list under a search row, with a body that rebuildBody() switches between
 * loading, list and empty from the controller's state. Rows are made lazily: the list's delegate
 * reports a row when it is asked to paint it, buildRow() queues it, and buildPending() later sets
 * a ContactListTile on it. Making the last row asks for the next window of contacts, after which
 * the view returns to that row. A tap loads the contact's detail and then opens its page, and a
 * successful "Add Contact" ends in the same opening.
 */
#include "infrastructure/component/molekul/contact/view/list_contact_view.h"

#include "datalayers/models/contact/contact_helper.h"
#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/extentions/azlistview/az_list_view.h"
#include "infrastructure/component/extentions/azlistview/suspension_view.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/contact/contact_detail.h"
#include "infrastructure/component/molekul/contact/view/add_contact_dialog.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/navigator.h"
#include "presentation/contact/controllers/contact_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr int kPlaceholders = 15;
constexpr int kLetterHeaderHeight = 30;  // the pill and the gap under it
constexpr int kCardHeight = 56;
constexpr int kRowGap = 8;
constexpr int kPillPadH = 10;  // the letter's pill around it
constexpr int kPillPadV = 3;
constexpr int kPillShadow = 3;
constexpr int kBarRoom = 36;  // the index bar stands over the rows' right end

// Holds the placeholder rows at their own height, clipped at the bottom: a layout would squeeze
// fifteen rows into a short body until they overlap.
class Clipped : public QWidget {
public:
    explicit Clipped(QWidget* child) : child_(child) { child_->setParent(this); }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The child gets the larger of the two heights. With a hint of 900 in a body 400 high it
        // stays 900 and the lower 500 are cut off; in a body 1000 high it fills all of it.
        child_->setGeometry(0, 0, width(), std::max(height(), child_->sizeHint().height()));
    }
    // Keeps the tall child from forcing a minimum height on the stack, and through it on the page.
    QSize minimumSizeHint() const override { return {0, 0}; }

private:
    QWidget* child_;
};

// Builds each row as the list first paints it.
class RowBuilder : public QStyledItemDelegate {
public:
    explicit RowBuilder(std::function<void(int)> onBuild) : onBuild_(std::move(onBuild)) {}
    // The view needs the height before a tile exists, so it is worked out from the model's header
    // flag and not from a widget.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool header = index.data(SuspensionListModel::ShowHeaderRole).toBool();
        return QSize(option.rect.width(), ContactListTile::rowHeight(header));
    }
    // Draws nothing: being asked to paint is used as the sign that the row is in view. The same
    // row can be reported repeatedly; buildRow() and buildPending() filter the repeats.
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        onBuild_(index.row());
    }

private:
    std::function<void(int)> onBuild_;
};

QWidget* addContactButton(ContactController* c, const QString& icon, int width, const char* name) {
    // The button may outlive the controller, so a press after that does nothing.
    QPointer<ContactController> guard = c;
    auto* b = new ElevatedVeltaroButton({.text = QStringLiteral("Add Contact"),
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = KitColor::darkText,
                                         .onPressed = [guard] {
                                             if (guard) ListContactView::showAddDialog(guard);
                                         },
                                         .shape = 6,
                                         .width = width,
                                         .height = 48,
                                         .icon = icon,
                                         .iconWidth = 18,
                                         .iconColor = KitColor::white});
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

// ---- Row ----

ContactListTile::ContactListTile(const contact::ContactHelper& item, std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent), onOpen_(std::move(onOpen)) {
    setObjectName(QStringLiteral("contactTile"));
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, kBarRoom, kRowGap);
    column->setSpacing(0);
    // header_ stays null for rows that do not start a letter, and paintEvent() uses that to leave
    // out the pill.
    if (item.showHeader) {
        header_ = ListContactView::buildHeader(item);
        auto* headerRow = new QHBoxLayout;
        // The pill reaches 10 beyond the letter and its shadow 3 more: all of it inside the row.
        headerRow->setContentsMargins(kPillPadH + kPillShadow + 2, kPillPadV + kPillShadow, 0, 6);
        headerRow->addWidget(header_);
        headerRow->addStretch();
        column->addLayout(headerRow);
    }
    // Only a container for the layout: the white box and its shadow are painted by the tile from
    // this widget's geometry.
    card_ = new QWidget;
    card_->setObjectName(QStringLiteral("contactTileCard"));
    card_->setFixedHeight(kCardHeight);
    auto* row = new QHBoxLayout(card_);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(14);
    auto* avatar = new NetworkAvatar(40);
    avatar->setObjectName(QStringLiteral("contactTileAvatar"));
    avatar->setUrl(item.picture);
    row->addWidget(avatar);
    title_ = new KitLabel(ContactController::tileTitle(item));
    title_->setObjectName(QStringLiteral("contactTileTitle"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(title_);
    row->addWidget(title_, 1);
    column->addWidget(card_);
}

// Has to agree with the layout made in the constructor, because the list reserves this height
// before the tile exists: 56 + 8 = 64 for a plain row, 30 + 56 + 8 = 94 with a letter. A change to
// the margins there needs the same change here.
int ContactListTile::rowHeight(bool withHeader) {
    return (withHeader ? kLetterHeaderHeight : 0) + kCardHeight + kRowGap;
}

void ContactListTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box is drawn slightly smaller than card_, 54 high instead of 56, which leaves some room
    // for the shadow at its edges. Both geometries used here are in the tile's own coordinates, as
    // card_ and header_ are its direct children.
    const QRectF card = QRectF(card_->geometry()).adjusted(2, 1, -2, -1);
    KitPaint::shadow(p, card, 6, 4, KitColor::withOpacity(KitColor::greyShade, 0.25), QPointF(0, 1));
    p.setPen(Qt::NoPen);
    p.setBrush(KitColor::argb(KitColor::white));
    p.drawRoundedRect(card, 6, 6);
    if (header_) {
        // The letter starts at 15, 6, so the pill around it starts at 5, 3 and its shadow still
        // fits. A letter 18 high gives a pill 24 high with a corner radius of 12, that is fully
        // round ends.
        const QRectF pill = QRectF(header_->geometry()).adjusted(-kPillPadH, -kPillPadV, kPillPadH, kPillPadV);
        KitPaint::shadow(p, pill, pill.height() / 2, kPillShadow, KitColor::withOpacity(KitColor::greyShade, 0.25));
        p.setBrush(KitColor::argb(KitColor::white));
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
}

// A press on the letter or in the gap between rows goes to the base class, which ignores it, so it
// passes on to the list.
void ContactListTile::mousePressEvent(QMouseEvent* e) {
    // Taking the press keeps the release here, not with the list underneath.
    if (e->button() == Qt::LeftButton && card_->geometry().contains(e->position().toPoint())) e->accept();
    else QWidget::mousePressEvent(e);
}

void ContactListTile::mouseReleaseEvent(QMouseEvent* e) {
    // The release has to be over the card too, so dragging off it before letting go cancels the
    // tap.
    if (e->button() == Qt::LeftButton && card_->geometry().contains(e->position().toPoint()) && onOpen_) onOpen_();
}

// ---- List ----

ListContactView::ListContactView(ContactController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ListContactView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* heading = new KitLabel(QStringLiteral("Contact"));
    heading->setObjectName(QStringLiteral("contactHeading"));
    headingB1.copyWith(KitColor::darkText).applyTo(heading);
    column->addWidget(heading);
    paddingItem.addTo(column);

    ContactController* c = controller_;
    QPointer<ContactController> guard = c;
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(10);
    search_ = new InputVeltaroSufix({.controller = c ? c->searchController.current() : nullptr,
                                     .hint = QStringLiteral("Search"),
                                     .height = 48,
                                     .width = 300,
                                     .onSearch = [guard] {
                                         if (guard) guard->findContact();
                                     }});
    search_->setObjectName(QStringLiteral("contactSearch"));
    searchRow->addWidget(search_);
    searchRow->addStretch();
    addButton_ = addContactButton(c, QStringLiteral("assets/icons/ic_add.svg"), 180, "contactAddButton");
    searchRow->addWidget(addButton_);
    column->addLayout(searchRow);
    paddingItem.addTo(column);

    body_ = new QStackedWidget;
    body_->setObjectName(QStringLiteral("contactBody"));
    loading_ = new Clipped(ShimmerRowPlaceholder::column(kPlaceholders));
    loading_->setObjectName(QStringLiteral("contactLoading"));
    body_->addWidget(loading_);
    // Without a controller there is no list page and list_ stays null, hence the tests for it in
    // the other methods.
    if (c) {
        list_ = new AzListView({.data = &c->contactIndexList,
                                .itemCount = int(c->contactSearchList.size()),
                                .itemBuilder = new RowBuilder([this](int row) { buildRow(row); })});
        body_->addWidget(list_);
    }
    empty_ = new ScreenBlank({.title = QStringLiteral("There are no contacts yet"),
                              .desc = QStringLiteral("Go ahead and add contact"),
                              .icon = QStringLiteral("assets/icons/ic_no_contact.svg"),
                              .iconWidth = 200,
                              .extra = addContactButton(c, QStringLiteral("assets/icons/ic_person_add.svg"), 200,
                                                        "contactEmptyAddButton")});
    empty_->setObjectName(QStringLiteral("contactEmpty"));
    body_->addWidget(empty_);
    column->addWidget(body_, 1);

    // With no controller nothing would ever switch the page, so the view stays on the first one
    // added, the placeholders.
    if (!c) return;
    // Both listeners lead to the same method, which reads both values afresh, so it does not
    // matter which of them changes first.
    c->isLoadingList.listen(this, [this] { rebuildBody(); });
    c->contactList.listen(this, [this] { rebuildBody(); });
    // The index list gives the signal, but the count comes from contactSearchList, so that list
    // must have its new size by the time this runs.
    c->contactIndexList.listen(this, [this] {
        if (controller_ && list_) list_->setItemCount(int(controller_->contactSearchList.size()));
    });
    rebuildBody();
}

QString ListContactView::bodyState() const {
    QWidget* w = body_->currentWidget();
    if (w == loading_) return QStringLiteral("loading");
    if (w == empty_) return QStringLiteral("empty");
    return QStringLiteral("list");
}

// Null also for a row that has not been built yet or lies outside the list, so callers have to
// test the result.
ContactListTile* ListContactView::tileAt(int i) const {
    if (!list_) return nullptr;
    SuspensionView* view = list_->body();
    return qobject_cast<ContactListTile*>(view->indexWidget(view->model()->index(i, 0)));
}

void ListContactView::rebuildBody() {
    ContactController* c = controller_;
    if (!c) return;
    // The empty page has an add button of its own, so this one is hidden while there are no
    // contacts.
    addButton_->setVisible(!c->contactList.isEmpty());
    // Tested first, so the placeholders show during a load even if contacts are already there.
    if (c->isLoadingList()) {
        body_->setCurrentWidget(loading_);
    } else if (!c->contactList.isEmpty()) {
        body_->setCurrentWidget(list_);
        // A negative value means that no row is waiting. The exchange below resets it, so one
        // "more" load moves the view once and later rebuilds leave the scrolling alone.
        if (reached_ >= 0) {
            // After a "more" load the user stays at the row reached.
            const int row = std::exchange(reached_, -1);
            // Put off by one turn so the list can take in its new rows first. The view is held
            // weakly because it may be gone by then.
            QTimer::singleShot(0, list_, [view = QPointer<SuspensionView>(list_->body()), row] {
                if (view) view->scrollTo(view->model()->index(row, 0), QAbstractItemView::PositionAtBottom);
            });
        }
    } else {
        body_->setCurrentWidget(empty_);
    }
}

void ListContactView::buildRow(int row) {
    // Widgets are made outside the list's paint.
    if (!pending_.contains(row)) pending_.append(row);
    // One timer serves a whole paint pass: if twelve rows are painted in a turn, they are queued
    // together and built by a single buildPending().
    if (buildQueued_) return;
    buildQueued_ = true;
    QTimer::singleShot(0, this, [this] { buildPending(); });
}

void ListContactView::buildPending() {
    // Cleared before any work, so rows reported while this batch is being built can queue a new
    // turn instead of being left waiting.
    buildQueued_ = false;
    const QList<int> rows = std::exchange(pending_, {});
    ContactController* c = controller_;
    if (!c || !list_) return;
    SuspensionView* view = list_->body();
    const int count = view->model()->rowCount();
    for (int row : rows) {
        const QModelIndex index = view->model()->index(row, 0);
        // The list may have changed since the row was queued, so a row without an item is skipped,
        // as is one that already has its tile.
        const contact::ContactHelper* item = view->listModel()->at(row);
        if (!item || view->indexWidget(index)) continue;
        // The view takes ownership of the tile.
        view->setIndexWidget(index, buildListTile(c, *item));
        // The last row exists only once it has been reached: with 40 rows, building row 39 asks
        // for more, while the rows before it do not.
        if (row == count - 1 && c->wantsMoreContacts()) {
            // Noted before the fetch, because rebuildBody() picks it up when the new contacts
            // arrive.
            reached_ = row;
            c->pagingContact = c->pagingContact() + ContactController::kPagingStep;
            c->fetchListContact();
            // The fetch may already be changing the list, so the rest of this batch is dropped
            // instead of being built against it. Rows that are painted again are queued again.
            return;
        }
    }
}

// Supplies the letter only; the tile paints the pill around it.
QLabel* ListContactView::buildHeader(const contact::ContactHelper& item) {
    auto* header = new KitLabel(item.tag);
    header->setObjectName(QStringLiteral("contactTileHeader"));
    headingSemi5.copyWith(KitColor::grey).applyTo(header);
    return header;
}

ContactListTile* ListContactView::buildListTile(ContactController* c, const contact::ContactHelper& item) {
    QPointer<ContactController> guard = c;
    // Copied out, since the item belongs to a list that may have been replaced by the time of the
    // tap.
    const QString id = item.id;
    return new ContactListTile(item, [guard, id] { openContact(guard, id); });
}

// The parameters are taken by value because the coroutine outlives the call that starts it; a
// reference to the tile's id could dangle after the first wait.
QCoro::Task<> ListContactView::openContact(QPointer<ContactController> c, QString id) {
    if (!c) co_return;
    // Taken before the wait and asked after it, ahead of any further use of the controller.
    const qb::OwnTicket alive = c->ownTicket();
    // The contact opens once its detail has come; a failed load opens no page (it would show the
    // contact loaded before), neither does one that a later tap superseded.
    const bool opened = co_await c->showContact(id);
    if (!alive.lives() || !opened) co_return;
    // The page's tabs load for this contact from their first build.
    c->fetchContactLink(id);
    c->fetchContactAddress(id);
    // Neither fetch is awaited, so the page opens without waiting for the links and addresses.
    ContactDetail::open(c);
}

int ListContactView::showAddDialog(ContactController* c) {
    // Has to come before the dialog is made, because the form takes its starting values from the
    // controller and would otherwise show the previous entry.
    c->resetAddForm();
    // The save callback needs the route that show() has yet to return, so both share this integer.
    // As closeOnSave is false, addAndOpen() is the one to close the dialog.
    auto dialog = std::make_shared<int>(0);
    *dialog = AddContactDialog::show(c, {.heading = QStringLiteral("Add Contact"), .closeOnSave = false},
                                     [dialog](QPointer<ContactController> g) { return addAndOpen(g, *dialog); });
    return *dialog;
}

QCoro::Task<> ListContactView::addAndOpen(QPointer<ContactController> c, int dialog) {
    if (!c) co_return;
    const qb::OwnTicket alive = c->ownTicket();
    const bool added = co_await c->addFromForm();
    // A failed save returns here with the dialog still open, so the entries are kept for another
    // try.
    if (!alive.lives() || !added) co_return;
    auto& nav = qb::Navigator::instance();
    // The user may have closed the dialog during the wait, so it is popped only if the navigator
    // still holds it.
    if (nav.contains(dialog)) nav.popRoute(dialog);
    // The contact just added, opened as a tap on its row opens it.
    co_await openContact(c, c->contact().contactId());  // unguarded: the opening guards its own load, nothing follows
}
