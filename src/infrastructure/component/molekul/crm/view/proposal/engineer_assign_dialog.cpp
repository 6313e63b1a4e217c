/*
 * Shows engineer users as rows to tap and turns the taps into the record's engineer request. The
 * constructor copies the request into picked_, the taps change that copy through chooseLead() or
 * toggleEngineer(), and markRows() repaints the rows from it. A search or load replaces the user
 * list, which makes rebuild() create new rows while the choice stays. save() closes the dialog
 * first, then writes the copy back and sends it by stage. Record tickets taken at opening stop a
 * late answer or save from touching another record.
 */
#include "infrastructure/component/molekul/crm/view/proposal/engineer_assign_dialog.h"

#include "datalayers/models/crm/lead_list_engineer_model.h"
#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_proposal_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

// These strings are both compared on each tap and sent in the request, so an entry whose type is
// spelled differently counts as neither lead nor engineer.
const QString kLeadType = QStringLiteral("Lead Engineer");
const QString kEngineerType = QStringLiteral("Engineer");
constexpr qreal kPickRadius = 8;

// The record's saved engineers as entries of the request: lead engineers, then engineers.
QList<qb::Json> savedEngineerRequest(const CrmRecordState& r) {
    // A missing type or id is written as JSON null, which textIn() later reads back as an empty
    // string.
    QList<qb::Json> out;
    for (const auto* saved : {&r.selectEngineerLead, &r.selectEngineer})
        for (const auto& e : (*saved)())
            out.append(qb::Json{{"type", e.type ? qb::Json(e.type->toStdString()) : qb::Json(nullptr)},
                                {"user_id", e.userId ? qb::Json(e.userId->toStdString()) : qb::Json(nullptr)}});
    return out;
}

// How a row looks: chosen (light red, red border), the lead engineer in the engineer dialog
// (light grey, no border) or open (white, grey border).
enum class RowLook { Open, Chosen, Lead };

// One engineer user; a click runs the tap.
class EngineerPickRow : public QFrame {
public:
    EngineerPickRow(QString userId, std::function<void(const QString&)> onTap)
        : id_(std::move(userId)), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setProperty("userId", id_);
    }
    // The look and check state are also set as properties, so they can be read without painting.
    // The check mark is looked up by object name; a row that has none yet is simply left without
    // it.
    void setLook(RowLook look, bool checked) {
        look_ = look;
        setProperty("look", look == RowLook::Chosen ? QStringLiteral("chosen")
                            : look == RowLook::Lead ? QStringLiteral("lead")
                                                    : QStringLiteral("open"));
        setProperty("checked", checked);
        if (auto* mark = findChild<QLabel*>(QStringLiteral("engineerPickCheck"))) mark->setVisible(checked);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the 1-pixel border wholly inside the widget; without it, the
        // outer half of the line would be cut off.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QRgb fill = look_ == RowLook::Chosen ? KitColor::paleRed
                          : look_ == RowLook::Lead ? KitColor::lightGrey
                                                   : KitColor::white;
        p.fillPath(KitPaint::roundedPath(box, kPickRadius), KitColor::argb(fill));
        if (look_ == RowLook::Lead) return;
        p.setPen(QPen(KitColor::argb(look_ == RowLook::Chosen ? KitColor::brandRed : KitColor::greyShade), 1));
        p.drawPath(KitPaint::roundedPath(box, kPickRadius));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The tap counts on release and only inside the row, so pressing and then dragging off the
        // row cancels it.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onTap_(id_);
        else QFrame::mouseReleaseEvent(e);
    }

private:
    QString id_;
    RowLook look_ = RowLook::Open;
    std::function<void(const QString&)> onTap_;
};

// Returns an empty string for a missing key and for a value that is not a string, null included,
// so a malformed entry cannot throw here.
QString textIn(const qb::Json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Drops every entry of the user whatever its type, so duplicates go together.
void removeUser(QList<EngineerPick>& request, const QString& userId) {
    request.removeIf([&](const EngineerPick& e) { return e.userId == userId; });
}

// Gives the search a fresh field and shows every user last loaded, before the new load.
void prepareSearch(CrmController& c) {
    // The renewal has to come before the dialog is built, because its constructor takes the
    // current search field once and keeps using it.
    c.leadForm().searchContact.renew();
    c.findContactEngineer();
}

int showDialog(CrmController* controller, EngineerAssignDialog::Kind kind) {
    // The route id is known only after the dialog has been opened, yet the button callbacks are
    // made before that. They share this integer, which is filled in by the opening call and read
    // when a button is clicked.
    auto route = std::make_shared<int>(0);
    auto* body = new EngineerAssignDialog(controller, kind);
    // The save callback belongs to the dialog's options and may outlive the body, so it holds a
    // guarded pointer and does nothing once the body is gone.
    QPointer<EngineerAssignDialog> guard = body;
    const auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    DialogVeltaro::Options o;
    o.titleHeading = kind == EngineerAssignDialog::Kind::LeadEngineer ? QStringLiteral("Add Lead Engineer")
                                                                      : QStringLiteral("Add From Engineer");
    o.onCloseTitleHeading = close;
    o.column = body;
    // The two button roles are swapped on purpose of the labels: the "confirm" slot carries
    // "Cancel" and closes, while the "cancel" slot carries "Save" and saves. Changing a label or a
    // callback alone would make a button do the opposite of what it says.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = close;
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, guard] {
        if (guard) guard->save(*route);
    };
    o.barrierDismissible = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}

}  // namespace

EngineerAssignDialog::EngineerAssignDialog(CrmController* controller, Kind kind, QWidget* parent)
    : QWidget(parent), controller_(controller), kind_(kind) {
    setObjectName(kind == Kind::LeadEngineer ? QStringLiteral("leadEngineerPickBody") : QStringLiteral("engineerPickBody"));
    setFixedSize(400, 300);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    if (controller) {
        // The ticket is taken together with the copy of the request, so save() can tell whether
        // the copy still belongs to the open record.
        life_ = controller->record().ticket();
        for (const qb::Json& entry : controller->record().engineerRequest())
            picked_.append({textIn(entry, "type"), textIn(entry, "user_id")});
    }
    QPointer<CrmController> c = controller;
    auto* search = new InputVeltaroSufix({.controller = controller ? controller->leadForm().searchContact.current() : nullptr,
                                          .hint = QStringLiteral("Search Engineer"),
                                          .height = 40,
                                          .width = 350,
                                          .onSearch = [c] {
                                              if (c) c->findContactEngineer();
                                          }});
    search->setObjectName(QStringLiteral("engineerPickSearch"));
    v->addWidget(search, 0, Qt::AlignLeft);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("engineerPickScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("engineerPickList"));
    rows_ = new QVBoxLayout(content);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(5);
    scroll->setWidget(content);
    v->addWidget(scroll, 1);
    if (!controller) return;
    // Each change of the user list makes the rows again; the direct call that follows shows the
    // users already loaded.
    controller->proposal().engineerContacts.listen(this, [this] { rebuild(); });
    rebuild();
}

int EngineerAssignDialog::openLead(CrmController* controller) {
    QPointer<CrmController> c = controller;
    if (!c) return 0;
    prepareSearch(*c);
    // The load is not awaited: the dialog opens with the users already held and refills through
    // its listener when the new list arrives.
    c->fetchListContactEngineer();
    return showDialog(c, Kind::LeadEngineer);
}

// The guarded pointer is taken by value, so the coroutine's frame keeps its own copy. The
// controller can be destroyed during the load, hence the second check after the await.
QCoro::Task<int> EngineerAssignDialog::openEngineer(QPointer<CrmController> c) {
    if (!c) co_return 0;
    // The dialog is the open record's: once another record opens, it does not show.
    const qb::RecordTicket life = c->record().ticket();
    prepareSearch(*c);
    co_await c->fetchListContactEngineer();
    if (!c || !life.lives()) co_return 0;
    co_return showDialog(c, Kind::Engineer);
}

// Both type and id must match, so a user held as "Engineer" is not found as "Lead Engineer".
bool EngineerAssignDialog::has(const QList<EngineerPick>& request, const QString& type, const QString& userId) {
    return request.contains(EngineerPick{type, userId});
}

// Removing the user first prevents them from being lead and engineer at once; removing the old
// lead keeps a single one. With lead A and engineers B and C, choosing B gives engineer C and lead
// B, and A is no longer in the request.
QList<EngineerPick> EngineerAssignDialog::chooseLead(QList<EngineerPick> request, const QString& userId) {
    removeUser(request, userId);
    request.removeIf([](const EngineerPick& e) { return e.type == kLeadType; });
    request.append({kLeadType, userId});
    return request;
}

// A tap on the lead changes nothing, so the engineer dialog cannot demote them. With lead A and
// engineer B, tapping A returns the same list, tapping B leaves only A, and tapping C adds C as an
// engineer.
QList<EngineerPick> EngineerAssignDialog::toggleEngineer(QList<EngineerPick> request, const QString& userId) {
    if (has(request, kLeadType, userId)) return request;
    if (has(request, kEngineerType, userId)) removeUser(request, userId);
    else request.append({kEngineerType, userId});
    return request;
}

void EngineerAssignDialog::tap(const QString& userId) {
    picked_ = kind_ == Kind::LeadEngineer ? chooseLead(picked_, userId) : toggleEngineer(picked_, userId);
    markRows();
}

void EngineerAssignDialog::markRows() {
    // The rows stay (and the list keeps its scroll position); only their looks change.
    for (auto* row : findChildren<EngineerPickRow*>(QStringLiteral("engineerPickRow"))) {
        const QString id = row->property("userId").toString();
        const bool lead = has(picked_, kLeadType, id);
        const bool engineer = has(picked_, kEngineerType, id);
        // The lead dialog marks only the lead and shows engineers as open rows. The engineer
        // dialog paints the lead grey but without a check mark, since the mark there follows the
        // engineer entry alone.
        if (kind_ == Kind::LeadEngineer) row->setLook(lead ? RowLook::Chosen : RowLook::Open, lead);
        else row->setLook(lead ? RowLook::Lead : engineer ? RowLook::Chosen : RowLook::Open, engineer);
    }
}

void EngineerAssignDialog::save(int routeId) {
    // These locals are what the rest of the method works on; no member may be read after the route
    // is popped.
    QPointer<CrmController> c = controller_;
    const QList<EngineerPick> picks = picked_;
    const qb::RecordTicket life = life_;
    // Closing deletes this body; everything it needs is copied above.
    qb::Navigator::instance().popRoute(routeId);
    if (!c) return;
    QList<qb::Json> request;
    for (const EngineerPick& e : picks) request.append(qb::Json{{"type", e.type.toStdString()}, {"user_id", e.userId.toStdString()}});
    // The assignment is refused when the ticket's record is no longer the open one, and then
    // nothing is sent either.
    if (!c->record().engineerRequest.assign(life, request)) return;
    // The lambda captures nothing because the closure is gone at the end of this statement while
    // the coroutine may still be suspended. Its parameters are copied into the coroutine frame and
    // stay valid across each await.
    [](QPointer<CrmController> c, qb::RecordTicket life) -> QCoro::Task<> {
        // This ticket is checked after each await before the controller is used again; if it no
        // longer lives, the coroutine ends without touching the controller.
        const qb::OwnTicket alive = c->ownTicket();
        c->shared().isSubmitting = true;
        const QString stage = c->statusSub()();
        // In a stage other than the two below nothing is sent, so this stays true and the choice
        // remains in engineerRequest without being rolled back.
        bool taken = true;
        if (stage == u"Proposal") {
            const bool added = co_await c->fetchAddEngineer();
            if (!alive.lives()) co_return;
            taken = added;
        } else if (stage == u"Proposal Revision") {
            const bool updated = co_await c->fetchUpdateProposalRevisionEngineer();
            if (!alive.lives()) co_return;
            taken = updated;
        }
        c->shared().isSubmitting = false;
        // A refused choice is not the record's: "Submit" counts only what the server took.
        if (!taken) c->record().engineerRequest.assign(life, savedEngineerRequest(c->record()));
    }(c, life);
}

void EngineerAssignDialog::rebuild() {
    CrmController* c = controller_;
    if (!c) return;
    // Old rows leave at once and are deleted later.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        // The stretch added at the end of the last build is also taken here; it has no widget, so
        // only its layout item is deleted.
        if (QWidget* w = item->widget()) {
            w->hide();
            // markRows() finds rows by object name, and a row waiting for deleteLater() is still a
            // child. Clearing the name keeps old rows out of that search.
            w->setObjectName(QString());
            w->deleteLater();
        }
        delete item;
    }
    for (const auto& user : c->proposal().engineerContacts()) {
        auto* row = new EngineerPickRow(user.id.value_or(QString()), [this](const QString& id) { tap(id); });
        row->setObjectName(QStringLiteral("engineerPickRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(10, 6, 10, 6);
        line->setSpacing(10);
        auto* avatar = new NetworkAvatar(40);
        avatar->setObjectName(QStringLiteral("engineerPickAvatar"));
        avatar->setCacheGroup(QStringLiteral("CrmEngineers"));
        avatar->setUrl(user.picture.value_or(QString()));
        line->addWidget(avatar);
        auto* name = new KitLabel(crmname::contactName(std::optional(user), false));
        name->setObjectName(QStringLiteral("engineerPickName"));
        regular4.copyWith(KitColor::darkText).applyTo(name);
        line->addWidget(name, 1);
        auto* mark = new KitLabel;
        mark->setObjectName(QStringLiteral("engineerPickCheck"));
        mark->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_approve_job.svg"), 20, std::nullopt, 2.0));
        line->addWidget(mark);
        rows_->addWidget(row);
    }
    // The stretch takes the spare height, so a short list stays at the top.
    rows_->addStretch();
    // Has to follow the loop, since a row is found only once the layout has made it a child of the
    // dialog. New rows take their look from picked_, so a choice survives a search, and users
    // missing from the result stay chosen.
    markRows();
}
