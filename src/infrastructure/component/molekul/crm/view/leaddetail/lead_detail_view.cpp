/*
 * Draws the lead's info panel and runs the steps started from it: saving a priority, editing the
 * lead and submitting its stage. The panel is built anew on each listened signal, and the steps
 * change only the state, so their results reach the screen through rebuild(). The steps are
 * coroutines that can outlast the panel, so they take the controller as a guarded pointer. Before
 * waiting they take tickets, and afterwards they go on only if the tickets still hold: an
 * OwnTicket for the controller, a RecordTicket for the record that was open at the start.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail_view.h"


#include "infrastructure/component/atom/label/elided_title.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/extentions/rating_bar.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/crm_record_dialog.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/priority_star_item.h"
#include "infrastructure/component/molekul/crm/view/proposal/lead_proposal_detail.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The radius of 17 is half the fixed size of 34, so the hover background is a circle. The disabled
// rule must follow the hover rule: both weigh the same and the later one wins, which keeps a
// disabled button plain under the mouse.
QToolButton* headerIcon(const QString& icon, const char* name) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(QIcon(Assets::svg(icon, 22, QColor(Qt::white), 2.0)));
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(34, 34);
    b->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:17px}QToolButton:hover{background:rgba(255,255,255,30)}"
                                    "QToolButton:disabled{background:transparent}"));
    return b;
}

// "dd/MM/yyyy" of the record's creation, as the server wrote it (no zone conversion).
QString createdText(const std::optional<QString>& createdAt) {
    // Only the first ten characters count: "2024-03-07T23:30:00Z" gives "07/03/2024", even where
    // the local date is already the 8th. An absent or shorter text, or an impossible day such as
    // "2024-02-30", gives an empty string.
    if (!createdAt || createdAt->size() < 10) return {};
    const QDate day = QDate::fromString(createdAt->left(10), Qt::ISODate);
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A template, so that the room lists of a lead, a bid and a project can all be passed, whatever
// their element type. Only the first room is used. An absent id becomes an empty string, so a room
// without ids still counts as a room; only an empty list gives nullopt.
template <class Rooms>
std::optional<QVariantMap> firstRoom(const Rooms& rooms) {
    if (rooms.isEmpty()) return std::nullopt;
    const auto& room = rooms.first();
    return QVariantMap{{QStringLiteral("isNotif"), QStringLiteral("Find Chat")},
                       {QStringLiteral("idProject"), room.projectId.value_or(QString())},
                       {QStringLiteral("idChat"), room.id.value_or(QString())}};
}

}  // namespace

LeadDetailView::LeadDetailView(CrmController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("LeadDetailView"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    CrmController* c = controller;
    if (!c) return;
    const auto again = [this] { rebuild(); };
    // The stars read detail().priority, which is not among these signals, so a new priority shows
    // at the next rebuild that one of them causes. The lambda's context is this view, which ends
    // the connections with it.
    for (const qb::RxSignal* sig : {c->detail().leadDetail.signal(), c->shared().statusSub.signal(),
                                    c->shared().isSubmitting.signal(), c->shared().isStatusCRM.signal(),
                                    c->bids().bidDetail.signal(), c->projects().projectDetail.signal()})
        connect(sig, &qb::RxSignal::changed, this, again);
    rebuild();
}

QString LeadDetailView::contactText(const CrmController* c) {
    const auto& contact = c->detail().leadDetail().contact;
    return contact ? crmname::contactName(contact->user, false) : QString();
}

QString LeadDetailView::powerAndBillText(const CrmController* c) {
    const crm::DataDetail& lead = c->detail().leadDetail();
    return crmnumber::grouped(lead.electricalUse) + QStringLiteral(" kVA - Rp. ") +
           crmnumber::grouped(lead.estimatedMonthlyBill);
}

// The record's kind decides whose rooms are searched: "Lead" and "Bid" by name, and any other
// value falls through to the project. rebuild() uses the answer to enable the chat button.
std::optional<QVariantMap> LeadDetailView::chatArguments(const CrmController* c) {
    const QString& kind = c->shared().isStatusCRM();
    if (kind == u"Lead") return firstRoom(c->detail().leadDetail().chatRooms);
    if (kind == u"Bid") return firstRoom(c->bids().bidDetail().chatRooms);
    return firstRoom(c->projects().projectDetail().chatRooms);
}

// Drops the old panel and builds a new one from the current state. If the controller is gone, the
// old panel still goes and nothing takes its place.
void LeadDetailView::rebuild() {
    if (body_) {
        // Out of the tree at once: nothing finds the old controls until they are deleted.
        body_->hide();
        body_->setParent(nullptr);
        // Deferred, because a rebuild can start inside a handler of this very panel: a tap on the
        // stars or the submit step raises isSubmitting, which is one of the listened signals. A
        // plain delete would destroy the control whose handler is still running.
        body_->deleteLater();
        body_ = nullptr;
    }
    // Pointed into the panel just dropped, so it is cleared before the early return below.
    stars_ = nullptr;
    CrmController* c = controller_;
    if (!c) return;
    // For the closures below, which run long after this method has returned. They capture this
    // guard and not `lead`, and read the state again when clicked.
    QPointer<CrmController> guard = c;
    const crm::DataDetail& lead = c->detail().leadDetail();
    // Decides three things further down: whether the pencil exists, whether the stars react, and
    // what the submit button says.
    const bool draft = c->shared().statusSub() == u"Draft";

    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("leadDetailHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#leadDetailHeader{background:%1;border-top-left-radius:10px;border-top-right-radius:10px}")
                              .arg(QColor::fromRgba(KitColor::darkText).name()));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 10, 12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    const QString leadNo = lead.leadNo.value_or(QString());
    const QString site = lead.contactAddress ? lead.contactAddress->name.value_or(QString()) : QString();
    auto* title = new ElidedTitle(lead.contactAddress ? leadNo + u' ' + site : leadNo);
    title->setObjectName(QStringLiteral("leadDetailTitle"));
    headingB3.copyWith(KitColor::white).applyTo(title);
    auto* created = new KitLabel(QStringLiteral("Created at ") + createdText(lead.createdAt));
    created->setObjectName(QStringLiteral("leadDetailCreated"));
    regular6.copyWith(KitColor::grey).applyTo(created);
    titles->addWidget(title);
    titles->addWidget(created);
    headerRow->addLayout(titles, 1);
    auto* chat = headerIcon(QStringLiteral("assets/icons/ic_movechat.svg"), "leadDetailChat");
    const std::optional<QVariantMap> room = chatArguments(c);
    // Without a chat room there is nothing to open.
    chat->setEnabled(room.has_value());
    // headerIcon() draws the picture in white, so the greyed look needs an icon drawn anew.
    if (!room) chat->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_movechat.svg"), 22,
                                               QColor::fromRgba(KitColor::grey), 2.0)));
    // The room is looked up again at the click, so the arguments match the record held then, not
    // the one the panel was built from.
    connect(chat, &QToolButton::clicked, chat, [guard] {
        if (!guard) return;
        if (const auto args = chatArguments(guard)) qb::Navigator::instance().toNamed(QStringLiteral("/chat"), *args);
    });
    headerRow->addWidget(chat, 0, Qt::AlignTop);
    if (draft) {
        auto* pencil = headerIcon(QStringLiteral("assets/icons/ic_pencil.svg"), "leadDetailPencil");
        connect(pencil, &QToolButton::clicked, pencil, [guard, this] {
            // The current route is only the fallback. The walk goes from this view up through its
            // parents, and a LeadDetail found there supplies its own route id, so the right page
            // is closed even if another lies on top. It is settled before editLead() starts, which
            // therefore does not need the view.
            int page = qb::Navigator::instance().currentPageRouteId();
            for (QWidget* w = this; w; w = w->parentWidget())
                if (auto* detail = qobject_cast<LeadDetail*>(w)) page = detail->routeId();
            editLead(guard, page);
        });
        headerRow->addWidget(pencil, 0, Qt::AlignTop);
    }
    column->addWidget(header);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rowsBox = new QWidget;
    auto* rows = new QVBoxLayout(rowsBox);
    // Tight enough that all rows, the description's two lines included, fit at the window's
    // minimum size without scrolling.
    rows->setContentsMargins(16, 8, 16, 4);
    rows->setSpacing(4);
    auto row = [rows](FormList::Options o, const char* name) {
        auto* r = new FormList(std::move(o));
        r->setObjectName(QString::fromLatin1(name));
        rows->addWidget(r);
    };
    row({.label = QStringLiteral("Contact"), .value = contactText(c)}, "leadDetailContact");
    row({.label = QStringLiteral("Client Name"), .value = lead.clientName}, "leadDetailClientName");
    row({.label = QStringLiteral("Category"), .value = lead.category}, "leadDetailCategory");
    row({.label = QStringLiteral("Type"), .value = lead.type}, "leadDetailType");
    QString address;
    if (lead.contactAddress) {
        address = lead.contactAddress->address.value_or(QString());
        // The pair must be replaced first: "A\r\nB" becomes "A B", whereas replacing the single
        // characters first would leave two spaces.
        address.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    }
    row({.label = QStringLiteral("Address"), .value = site, .subValue = address}, "leadDetailAddress");
    row({.label = QStringLiteral("Power & Estimated Monthly Bill"), .value = powerAndBillText(c)}, "leadDetailPower");
    row({.label = QStringLiteral("Description"), .value = lead.desc, .maxLines = 2}, "leadDetailDescription");

    rows->addStretch();
    scroll->setWidget(rowsBox);
    column->addWidget(scroll, 1);

    // The priority box and the stage button stay in sight below the rows, however long they get.
    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(16, 4, 16, 12);
    footer->setSpacing(2);
    auto* priorityLabel = new KitLabel(QStringLiteral("Priority"));
    priorityLabel->setObjectName(QStringLiteral("leadDetailPriorityLabel"));
    regular6.copyWith(KitColor::darkText125).applyTo(priorityLabel);
    footer->addWidget(priorityLabel);
    // The rating arrives as a real number and is cut, not rounded, to whole stars: 3.5 becomes 3.
    // Outside "Draft" the bar ignores gestures, and changePriority() checks the stage again
    // itself.
    stars_ = new RatingBar({.onRatingUpdate = [guard](qreal rating) { changePriority(guard, int(rating)); },
                            .initialRating = qreal(c->detail().priority()),
                            .ignoreGestures = !draft,
                            .itemBuilder = priorityStarItem});
    stars_->setObjectName(QStringLiteral("leadDetailStars"));
    footer->addWidget(stars_, 0, Qt::AlignLeft);
    footer->addSpacing(4);
    // The spinner takes the button's place while a step runs, so there is nothing to press a
    // second time. Each step must therefore lower the flag again, or the button stays away.
    if (c->shared().isSubmitting()) {
        auto* spinner = new LoadingVeltaro;
        spinner->setObjectName(QStringLiteral("leadDetailSubmitting"));
        footer->addWidget(spinner, 0, Qt::AlignCenter);
    } else {
        auto* button = new ElevatedVeltaroButton({.text = draft ? QStringLiteral("Submit Surveyor & Priority")
                                                                : QStringLiteral("Submit Survey"),
                                                  .textStyle = headingSemi5,
                                                  .textColor = KitColor::white,
                                                  .backgroundColor = KitColor::brandRed,
                                                  .onPressed = [guard] { submitStage(guard); },
                                                  .shape = 6,
                                                  .height = 42});
        button->setObjectName(QStringLiteral("leadDetailSubmit"));
        button->setCursor(Qt::PointingHandCursor);
        footer->addWidget(button);
    }
    column->addLayout(footer);

    body_ = new CardVeltaro({.child = panel, .radius = 10, .blurRadius = 8, .border = false});
    body_->setObjectName(QStringLiteral("leadDetailPanel"));
    column_->addWidget(body_, 1);
}

// Saves a new star count, with isSubmitting raised for as long as the save takes.
QCoro::Task<> LeadDetailView::changePriority(QPointer<CrmController> c, int stars) {
    // Only "Draft" takes a priority; the bar is read-only elsewhere.
    if (!c || c->shared().statusSub() != u"Draft") co_return;
    // Taken before the wait, so that afterwards the ticket can be asked before the controller is
    // touched again.
    const qb::OwnTicket alive = c->ownTicket();
    c->shared().isSubmitting = true;
    // The stars are stored first, since the call that follows is given no value of its own.
    c->detail().priority.set(c->detail().ticket(), stars);
    co_await c->fetchEditDetailLead();
    if (!alive.lives()) co_return;
    // Lowered whatever came of the save, whose result is not looked at here.
    c->shared().isSubmitting = false;
}

// Prepares the edit and then closes the detail page with the given route id. The page stays if the
// controller has gone or another record has been opened during the wait.
QCoro::Task<> LeadDetailView::editLead(QPointer<CrmController> c, int pageRouteId) {
    if (!c) co_return;
    const qb::RecordTicket life = c->shared().ticket();
    co_await c->prepareEditLead();
    if (!c || !life.lives()) co_return;
    CrmRecordDialog::closeStaying(pageRouteId);
}

// Asks for confirmation and returns the dialog's route id, or 0 when no dialog opened.
int LeadDetailView::submitStage(CrmController* controller) {
    if (!controller) return 0;
    QPointer<CrmController> c = controller;
    const QString stage = c->shared().statusSub();
    const bool draft = stage == u"Draft";
    // Only "Draft" and "Survey" have something to submit; in any other stage a press ends here.
    if (!draft && stage != u"Survey") return 0;
    // The closures are made before the dialog has a route id. They share this integer, which is
    // filled in once the dialog is open and read at the click.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = draft ? QStringLiteral("Surveyor and Priority") : QStringLiteral("Survey Picture");
    o.centerTitleHeading = true;
    o.icon = QStringLiteral("assets/icons/ic_reviseCRM.svg");
    o.sizeicon = 150;
    o.title = draft ? QStringLiteral("Are you sure to submit surveyor and priority this lead?")
                    : QStringLiteral("Are you sure to submit survey picture this lead?");
    o.desc = draft ? QStringLiteral("Please make sure the detail assigment surveyor and priority is complated.")
                   : QStringLiteral("Please make sure the detail survey picture is complated.");
    // The two slots are used crosswise: "confirm" carries the text "Cancel" and only closes the
    // dialog, while "cancel" carries the "Yes" text and starts the submit. Text and handler of a
    // slot must be changed together.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Yes, submit this lead");
    // The page under the dialog, which a successful survey hand-over closes.
    const int page = qb::Navigator::instance().currentPageRouteId();
    o.onCancel = [route, c, draft, page] {
        // The pop destroys this closure with its dialog: take what the step needs first.
        const QPointer<CrmController> controller = c;
        const bool isDraft = draft;
        const int pageRoute = page;
        qb::Navigator::instance().popRoute(*route);
        if (isDraft) submitDraft(controller);
        else submitSurvey(controller, pageRoute);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}

// Hands in the draft and, if that succeeded, moves the record on to "Survey".
QCoro::Task<> LeadDetailView::submitDraft(QPointer<CrmController> c) {
    if (!c) co_return;
    const qb::RecordTicket life = c->shared().ticket();
    const qb::OwnTicket alive = c->ownTicket();
    c->shared().isSubmitting = true;
    const bool submitted = co_await c->fetchSubmitDetailLead();
    // The checks come in this order on purpose. While the controller lives, the flag is lowered
    // even if another record is open by now, because it is shared and would otherwise keep the
    // spinner up there. Only the change of stage also needs the old record.
    if (!alive.lives()) co_return;
    c->shared().isSubmitting = false;
    if (!life.lives()) co_return;
    // The page title and this panel both listen to `statusSub`, so they follow without a further
    // call.
    if (submitted) c->shared().statusSub.set(life, QStringLiteral("Survey"));
}

// Runs like submitDraft() up to the lowered flag; a success then also replaces the detail page
// with the proposal page.
QCoro::Task<> LeadDetailView::submitSurvey(QPointer<CrmController> c, int pageRouteId) {
    if (!c) co_return;
    const qb::RecordTicket life = c->shared().ticket();
    const qb::OwnTicket alive = c->ownTicket();
    c->shared().isSubmitting = true;
    const bool submitted = co_await c->fetchSubmitSurveyLead();
    if (!alive.lives()) co_return;
    c->shared().isSubmitting = false;
    // A refused hand-over keeps the page in "Survey"; another record open now keeps its own.
    if (!submitted || !life.lives()) co_return;
    auto& nav = qb::Navigator::instance();
    // The proposal page holds this controller: a deep link's "/crm" stays under it.
    CrmRecordDialog::closeStaying(pageRouteId);
    // Set under the ticket taken at the start, and before the proposal page is pushed, so that
    // page is built with the new stage in place.
    c->shared().statusSub.set(life, QStringLiteral("Proposal"));
    QPointer<CrmController> guard = c;
    // The factory checks the controller once more and gives null instead of a page if it is gone.
    nav.pushPage([guard]() -> QWidget* { return guard ? new LeadProposalDetail(*guard, QString()) : nullptr; },
                 QStringLiteral("LeadProposalDetail"));
}
