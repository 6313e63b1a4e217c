/*
 * Shows contacts under a search field and gathers tapped ids in a list private to the dialog.
 * Opening starts the contact load and renews the search field before the body is built, because
 * the body binds to the search controller current at that moment. A change of the search text runs
 * the controller's filter and a change of the result list rebuilds the rows, while a tap only
 * updates the marks on the standing rows. Saving closes the dialog, assigns the ids under the
 * ticket taken at construction, and sends the edit only if that assignment is accepted.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_pick_dialog.h"

#include "datalayers/models/contact/list_contact_response.h"
#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

constexpr int kPickAvatar = 36;
constexpr qreal kPickRadius = 8;
// Room the framed card leaves for its shadow, half of it on top. The painting and the row margins
// in rebuild both use it, so the content stays inside the card when it changes.
constexpr int kShadow = 4;

// One contact; a click chooses or drops it. Framed rows are white cards with a grey shadow, or
// framed in red on a light red fill when chosen.
class PickRow : public QFrame {
public:
    PickRow(QString contactId, bool chosen, bool framed, std::function<void(const QString&)> onTap)
        : id_(std::move(contactId)), framed_(framed), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        // markChosen finds rows as plain QFrames and reads the id back through this property.
        setProperty("contactId", id_);
        setProperty("chosen", chosen);
        setProperty("framed", framed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Unframed rows paint nothing here; their choice shows only in the check mark.
        if (!framed_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 440 by 60 row gets a card at (4, 2), 432 wide and 54 high.
        const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow / 2.0, -kShadow, -kShadow);
        // Read at each paint, so a change made from outside needs only a repaint.
        if (property("chosen").toBool()) {
            p.fillPath(KitPaint::roundedPath(card, kPickRadius), KitColor::argb(KitColor::paleRed));
            p.setPen(QPen(KitColor::argb(KitColor::brandRed), 1));
            // The half-pixel inset keeps the whole 1-wide stroke inside the card's edge.
            p.drawPath(KitPaint::roundedPath(card.adjusted(0.5, 0.5, -0.5, -0.5), kPickRadius));
        } else {
            KitPaint::shadow(p, card, kPickRadius, kShadow, KitColor::withOpacity(KitColor::greyShade, 0.2));
            p.fillPath(KitPaint::roundedPath(card, kPickRadius), KitColor::argb(KitColor::white));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Letting go outside the row cancels the tap. The callback must leave this row alive,
        // which tap does by changing marks instead of rebuilding.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onTap_(id_);
        else QFrame::mouseReleaseEvent(e);
    }

private:
    QString id_;
    bool framed_;
    std::function<void(const QString&)> onTap_;
};

}  // namespace

ContactPickDialog::ContactPickDialog(CrmController* controller, Variant variant, QWidget* parent)
    : QWidget(parent), controller_(controller), variant_(variant) {
    setObjectName(QStringLiteral("contactPickBody"));
    setProperty("variant", variant == Variant::TopRow ? QStringLiteral("TopRow") : QStringLiteral("EmptyState"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    // Starts from the lead's own surveyors.
    if (controller) {
        // The ids are copied and the ticket is taken together, so the ticket stands for the same
        // record the ids came from.
        picked_ = controller->detail().surveyorIds();
        life_ = controller->detail().ticket();
    }
    TextEditingController* searchText = controller ? controller->leadForm().searchContact.current() : nullptr;
    auto* search = new InputVeltaroSufix({.controller = searchText,
                                          .hint = QStringLiteral("Search form Contact"),
                                          .height = 44,
                                          .width = 440});
    search->setObjectName(QStringLiteral("contactPickSearch"));
    v->addWidget(search);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("contactPickScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedSize(440, 360);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("contactPickList"));
    rows_ = new QVBoxLayout(content);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(variant == Variant::TopRow ? 2 : 0);
    scroll->setWidget(content);
    v->addWidget(scroll);
    // Without a controller the body stays a search field over an empty list.
    if (!controller) return;
    QPointer<CrmController> c = controller;
    // Every change of the search runs the controller's filter.
    if (searchText) connect(searchText, &TextEditingController::textChanged, this, [c] {
            if (c) c->findContactList();
        });
    // The first rebuild shows what the list already holds; results that arrive later come through
    // this listener.
    controller->leadForm().contactSearchList.listen(this, [this] { rebuild(); });
    rebuild();
}

int ContactPickDialog::open(CrmController* controller, Variant variant) {
    QPointer<CrmController> c = controller;
    if (!c) return 0;
    c->fetchListContact();
    c->leadForm().searchContact.renew();
    // Both buttons need the route id, which exists only once the dialog call returns. They share
    // this int and read it on click, after it has been filled.
    auto route = std::make_shared<int>(0);
    auto* body = new ContactPickDialog(c, variant);
    QPointer<ContactPickDialog> guard = body;
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Add From Contact");
    o.column = body;
    // The labels sit in swapped slots: the confirm slot carries "Cancel" and only closes, the
    // cancel slot carries "Save". Label and handler must move together.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, guard] {
        if (guard) guard->save(*route);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}

void ContactPickDialog::tap(const QString& contactId) {
    // A new id goes to the end: from {a, b}, tapping a leaves {b}, and tapping a again gives {b,
    // a}. Removal drops repeated entries too.
    if (picked_.contains(contactId)) picked_.removeAll(contactId);
    else picked_.append(contactId);
    markChosen();
}

void ContactPickDialog::markChosen() {
    // The rows stay (and the list keeps its scroll position); only their marks change.
    for (auto* row : findChildren<QFrame*>(QStringLiteral("contactPickRow"))) {
        const bool chosen = picked_.contains(row->property("contactId").toString());
        row->setProperty("chosen", chosen);
        if (auto* mark = row->findChild<QLabel*>(QStringLiteral("contactPickCheck"))) mark->setVisible(chosen);
        // Setting a dynamic property does not repaint by itself, and the framed look depends on
        // it.
        row->update();
    }
}

void ContactPickDialog::save(int routeId) {
    QPointer<CrmController> c = controller_;
    const QStringList ids = picked_;
    const Variant variant = variant_;
    const qb::RecordTicket life = life_;
    // Closing deletes this body; everything it needs is copied above.
    qb::Navigator::instance().popRoute(routeId);
    // A refused assignment ends here, so no request is sent for a record the dialog was not opened
    // on.
    if (!c || !c->detail().surveyorIds.assign(life, ids)) return;
    if (variant == Variant::EmptyState) {
        c->fetchEditDetailLead();
        return;
    }
    // The controller is a parameter, not a capture: parameters are copied into the coroutine's
    // frame, while captures would vanish with this temporary lambda at the first suspension.
    [](QPointer<CrmController> c) -> QCoro::Task<> {
        const qb::OwnTicket alive = c->ownTicket();
        c->shared().isSubmitting = true;
        co_await c->fetchEditDetailLead();
        // The ticket was taken before the wait; once it has lapsed, the busy flag is left
        // untouched.
        if (!alive.lives()) co_return;
        c->shared().isSubmitting = false;
    }(c);
}

void ContactPickDialog::rebuild() {
    CrmController* c = controller_;
    if (!c) return;
    // Clears the old rows and the closing stretch, which is added again at the end.
    gridparts::clearLayout(rows_);
    const bool topRow = variant_ == Variant::TopRow;
    for (const auto& contact : c->leadForm().contactSearchList()) {
        const QString id = contact.id.value_or(QString());
        // Marks come from the picked ids, not from the old rows, so a contact filtered out by the
        // search returns still marked.
        const bool chosen = picked_.contains(id);
        auto* row = new PickRow(id, chosen, topRow, [this](const QString& tapped) { tap(tapped); });
        row->setObjectName(QStringLiteral("contactPickRow"));
        auto* line = new QHBoxLayout(row);
        // Framed margins come to 14, 10, 14 and 12, which is 10 at the sides and 8 above and below
        // within the card; unframed ones are 4 and 8.
        line->setContentsMargins(topRow ? kShadow + 10 : 4, topRow ? kShadow / 2 + 8 : 8, topRow ? kShadow + 10 : 4,
                                 topRow ? kShadow + 8 : 8);
        line->setSpacing(12);
        auto* avatar = new NetworkAvatar(kPickAvatar);
        avatar->setObjectName(QStringLiteral("contactPickPicture"));
        avatar->setCacheGroup(QStringLiteral("Crm"));
        avatar->setUrl(contact.user ? contact.user->picture.value_or(QString()) : QString());
        line->addWidget(avatar);
        // The plain variant shows the stored name, or nothing when the contact has no user.
        const QString name = topRow ? crmname::contactName(contact.user, false)
                                    : (contact.user ? contact.user->name.value_or(QString()) : QString());
        auto* label = new KitLabel(name);
        label->setObjectName(QStringLiteral("contactPickName"));
        headingSemi5.copyWith(KitColor::darkText).applyTo(label);
        line->addWidget(label, 1);
        auto* mark = new KitLabel;
        mark->setObjectName(QStringLiteral("contactPickCheck"));
        mark->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_approve_job.svg"), 22, std::nullopt, 2.0));
        // The mark is created hidden rather than left out, so markChosen can show it later without
        // a rebuild.
        mark->setVisible(chosen);
        line->addWidget(mark);
        rows_->addWidget(row);
    }
    // Takes the spare height, so a short list stays at the top.
    rows_->addStretch();
}
