/*
 * Draws the open contact's links as cards and turns a click on a card's chip into a request to the
 * system to open that link. The contact's contactLinkList is the source: shown() empties and
 * refetches it, loadMore() moves the paging offset on, and the listener set in the constructor
 * rebuilds the cards. The add and edit dialogs share one form that works on the controller's
 * linkTypeId and linkValueController, so both must be prepared before showDialog() builds its
 * fields. Callbacks hold a QPointer to the controller and copies of the row's data, so a late
 * click neither reaches a deleted controller nor depends on the list.
 */
#include "infrastructure/component/molekul/contact/contact_content_contact_link.h"

#include "datalayers/models/contact/contact_link_response.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/contact/contact_detail.h"
#include "platform/desktop.h"
#include "presentation/contact/controllers/contact_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Turns an absent field into an empty string, so a link with missing parts still gives a card
// instead of needing a check at each use.
QString linkTextOf(const std::optional<QString>& v) {
    return v.value_or(QString());
}

// The framed chip of a link: the type's icon and the text; a click opens the link.
class LinkChip : public QWidget {
public:
    LinkChip(const QString& icon, const QString& text, std::function<void()> onTap)
        : onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("contactLinkChip"));
        setCursor(Qt::PointingHandCursor);
        // Maximum keeps the chip from growing past its size hint, so the frame stays close around
        // the icon and the text.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 6, 12, 6);
        row->setSpacing(8);
        auto* picture = new NetworkPicture;
        picture->setObjectName(QStringLiteral("contactLinkIcon"));
        picture->setFixedSize(24, 24);
        // The icons join the page's cache group, which ContactDetail clears in its destructor.
        picture->setCacheGroup(ContactDetail::kCacheGroup);
        picture->setCircle(true);
        picture->setFit(NetworkPicture::Fit::Cover);
        picture->setShowsProgress(false);
        picture->setUrl(icon);
        row->addWidget(picture);
        text_ = new KitLabel(text);
        text_->setObjectName(QStringLiteral("contactLinkText"));
        headingSemi5.copyWith(KitColor::darkText).applyTo(text_);
        row->addWidget(text_);
    }
    QLabel* text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(KitColor::withOpacity(KitColor::greyShade, 0.5), 1));
        p.setBrush(KitColor::argb(KitColor::white));
        // The one pixel pen is centred on its path, so the box is drawn in by half a pixel. For a
        // width of 100 the edges run at 0.5 and 99.5, and the strokes fill exactly the first and
        // the last pixel column.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(box, 8, 8);
    }
    // QWidget ignores a press by default and passes it to the parent. Accepting it here makes the
    // chip the receiver of the matching release, where the click is decided.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the chip counts as a cancelled click, other buttons do nothing, and an
        // empty callback is skipped.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
    QLabel* text_ = nullptr;
};

}  // namespace

void urlLaunch(const QString& page, const QString& value, const QString& desc) {
    static const QStringList opened{QStringLiteral("https"), QStringLiteral("tel"), QStringLiteral("sms"),
                                    QStringLiteral("mailto")};
    // The comparison is exact and case-sensitive, so an empty scheme or "HTTPS" stops here too.
    if (!opened.contains(page)) return;
    // The scheme and the path alone, with what a path cannot hold percent-encoded.
    const QString path = page == u"https" ? desc + value : value;
    // The characters listed stay as they are; "?", "#", "%" and blanks are encoded, so a value
    // cannot start a query or a fragment of its own. With "tel" and "+1 23" the result is
    // "tel:+1%2023"; a value that is already encoded gets its "%" encoded again.
    const QByteArray encoded = QUrl::toPercentEncoding(path, QByteArrayLiteral("!$&'()*+,;=:@/"));
    const QUrl url = QUrl::fromEncoded(page.toLatin1() + ':' + encoded, QUrl::StrictMode);
    // StrictMode yields an invalid URL for malformed input instead of repairing it, and such a URL
    // is dropped silently.
    if (url.isValid()) qb::Desktop::instance().openUrl(url);
}

ContactContentContactLink::ContactContentContactLink(ContactController* c, QWidget* parent)
    : ContactTabList(c,
                     {.name = QStringLiteral("ContactContentContactLink"),
                      .addText = QStringLiteral("Add Contact Link"),
                      .emptyIcon = QStringLiteral("assets/icons/ic_no_contactlink.svg"),
                      .emptyTitle = QStringLiteral("There are no contact links yet"),
                      .emptyDesc = QStringLiteral("Go ahead and add contact link")},
                     parent) {
    if (c) c->contact().contactLinkList.listen(this, [this] { rebuild(); });
    // Virtual calls made from this constructor already reach the overrides of this class; during
    // the base constructor they would not.
    rebuild();
}

void ContactContentContactLink::shown() {
    ContactController* c = controller_;
    if (!c) return;
    // The clear comes before the fetch, so the rows of an earlier visit are not left standing
    // while the answer is awaited.
    c->contact().contactLinkList.clear(c->contact().ticket());
    c->fetchContactLink(c->contact().contactId());
}

// A missing controller counts as no rows. buildCard() uses the controller unchecked, so it may be
// called only for an index below this count.
int ContactContentContactLink::rowCount() const {
    return controller_ ? int(controller_->contact().contactLinkList.size()) : 0;
}

// Also the guard for loadMore(), which uses the controller without a check and must run only after
// this has returned true.
bool ContactContentContactLink::wantsMore() const {
    return controller_ && controller_->wantsMoreLinks();
}

void ContactContentContactLink::loadMore() {
    ContactController* c = controller_;
    // The offset moves on before the request, because fetchContactLink() is given only the
    // contact's id. Starting from 0, the first call sets it to one kPagingStep and the second to
    // two.
    c->pagingLink = c->pagingLink() + ContactController::kPagingStep;
    c->fetchContactLink(c->contact().contactId());
}

void ContactContentContactLink::showAddDialog() {
    if (controller_) showAddDialog(controller_);
}

// With the name "Phone" and the value "123" the text is "Phone to 123 "; without a link type it is
// " to 123 ".
QString ContactContentContactLink::chipText(const Row& row) {
    const QString name = row.link ? linkTextOf(row.link->name) : QString();
    return name + QStringLiteral(" to ") + linkTextOf(row.value) + QLatin1Char(' ');
}

QWidget* ContactContentContactLink::buildCard(int i) {
    ContactController* c = controller_;
    // The row is copied, so the edit and delete callbacks keep the values this card was built from
    // even after the list has changed.
    const Row row = c->contact().contactLinkList.at(i);
    QPointer<ContactController> guard = c;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const QString page = row.link ? linkTextOf(row.link->page) : QString();
    const QString desc = row.link ? linkTextOf(row.link->desc) : QString();
    const QString value = linkTextOf(row.value);
    column->addWidget(new LinkChip(row.link ? linkTextOf(row.link->icon) : QString(), chipText(row),
                                   [page, value, desc] { urlLaunch(page, value, desc); }),
                      0, Qt::AlignLeft);
    const QString id = linkTextOf(row.id);
    column->addWidget(contacttab::actionPair(
        contacttab::action(QStringLiteral("Edit Contact Link"), QStringLiteral("assets/icons/ic_pencil.svg"),
                           [guard, row] {
                               if (guard) showEditDialog(guard, row);
                           },
                           QStringLiteral("contactLinkEdit")),
        contacttab::action(QStringLiteral("Delete Contact Link"), QStringLiteral("assets/icons/ic_delete.svg"),
                           [guard, row] {
                               if (guard) askDelete(guard, row);
                           },
                           QStringLiteral("contactLinkDelete"))));
    // A row without a default flag is treated as not default. The callback needs only the id, so
    // it captures that instead of the row.
    return new ContactTabCard(content, row.datumDefault.value_or(false), [guard, id] {
        if (guard) guard->fetchSetDefaultContactLink(id);
    });
}

int ContactContentContactLink::askDelete(ContactController* c, const Row& row) {
    QPointer<ContactController> guard = c;
    const QString id = linkTextOf(row.id);
    const QString name = row.link ? linkTextOf(row.link->name) : QString();
    // For the name "Phone" and the value "123" the question ends in "Phone (123) ?". The id is
    // copied beforehand, because the answer comes after this method's row reference may be gone.
    return contacttab::askDelete(QStringLiteral("Delete Contact Link"),
                                 QStringLiteral("Are you sure to Delete Contact Link ") + name + QStringLiteral(" (") +
                                     linkTextOf(row.value) + QStringLiteral(") ?"),
                                 [guard, id] {
                                     if (guard) guard->fetchDeleteContactLink(id);
                                 });
}

int ContactContentContactLink::showAddDialog(ContactController* c) {
    // The catalogue may arrive after the dialog is open; the listener in showDialog() then fills
    // the dropdown. The choice and the text are reset first, so nothing from an earlier dialog
    // shows up.
    c->fetchContactLinkType();
    c->linkTypeId = QString();
    c->linkValueController.renew();
    QPointer<ContactController> guard = c;
    return showDialog(c, QStringLiteral("Add Contact Link"), [guard] {
        if (guard) guard->fetchAddContactLink();
    });
}

int ContactContentContactLink::showEditDialog(ContactController* c, const Row& row) {
    c->fetchContactLinkType();
    // The id inside the nested link type wins; without it the row's own linkId is used, and
    // without both the choice is empty.
    c->linkTypeId = row.link && row.link->id ? *row.link->id : linkTextOf(row.linkId);
    c->linkValueController.renew();
    // The stored value goes in after renew() and before showDialog(), which hands the then current
    // text controller to the input field.
    c->linkValueController.current()->setText(linkTextOf(row.value));
    QPointer<ContactController> guard = c;
    const QString id = linkTextOf(row.id);
    return showDialog(c, QStringLiteral("Edit Contact Link"), [guard, id]() -> void {
        if (!guard) return;
        // The guard and the id are passed as parameters, not captured: parameters are copied into
        // the coroutine frame, while the closure is a temporary that is gone once the coroutine
        // first suspends.
        [](QPointer<ContactController> g, QString linkId) -> QCoro::Task<> {
            // The ticket is taken before the wait and checked after it, so the controller is not
            // touched if it went away while the update ran.
            const qb::OwnTicket alive = g->ownTicket();
            co_await g->fetchUpdateContactLink(linkId);
            if (!alive.lives()) co_return;
            // The next dialog starts from nothing chosen and an empty value.
            g->linkTypeId = QString();
            g->linkValueController.renew();
        }(guard, id);
    });
}

int ContactContentContactLink::showDialog(ContactController* c, const QString& heading, std::function<void()> onSave) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("contactLinkDialog"));
    content->setMinimumWidth(420);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(14);
    // The choice follows the catalogue and the chosen type.
    auto* choiceBox = new QWidget;
    auto* choiceColumn = new QVBoxLayout(choiceBox);
    choiceColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(choiceBox);
    QPointer<ContactController> guard = c;
    // Replaces the dropdown alone. The value field lies outside choiceBox, so text already typed
    // survives a change of type or a late catalogue.
    auto rebuildChoice = [guard, choiceColumn] {
        if (!guard) return;
        while (QLayoutItem* item = choiceColumn->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->setParent(nullptr);
                // Choosing an entry sets linkTypeId, whose listener can run this from inside the
                // dropdown's own callback. Deletion is therefore deferred, and the old widget is
                // hidden and detached in the meantime.
                w->deleteLater();
            }
            // takeAt() hands over the layout item, which has to be deleted separately from its
            // widget.
            delete item;
        }
        QList<DropdownItem> items;
        for (const auto& type : guard->linkTypeList()) items.append({linkTextOf(type.id), linkTextOf(type.name)});
        const QString chosen = guard->linkTypeId();
        auto* choice = new DropdownVeltaro({.label = QStringLiteral("How to contact?"),
                                            .items = items,
                                            .value = chosen.isEmpty() ? QVariant() : QVariant(chosen),
                                            .onChanged = [guard](const QVariant& v) {
                                                if (guard) guard->linkTypeId = v.toString();
                                            },
                                            .hint = QStringLiteral("Choose Contact Link")});
        choice->setObjectName(QStringLiteral("contactLinkType"));
        choiceColumn->addWidget(choice);
    };
    rebuildChoice();
    // The listeners are bound to choiceBox, the owner of the layout that the lambda holds as a
    // plain pointer.
    c->linkTypeList.listen(choiceBox, rebuildChoice);
    c->linkTypeId.listen(choiceBox, rebuildChoice);

    auto* value = new InputVeltaroText({.controller = c->linkValueController.current(),
                                        .label = QStringLiteral("To Contact"),
                                        .hideLabel = true,
                                        .width = 300});
    value->setObjectName(QStringLiteral("contactLinkValue"));
    column->addWidget(value);
    return contacttab::formDialog(heading, content, std::move(onSave));
}
