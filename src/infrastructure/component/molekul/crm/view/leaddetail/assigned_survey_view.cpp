/*
 * Shows the people assigned to survey a lead and lets a draft's list be changed. The constructor
 * builds the fixed frame, the search field and the scroll area, and listens to the lead, the
 * self-survey flag, the stage and the search text; a change in one of them empties the list and
 * fills it again. Showing the tab starts a load for the stage, and its result comes back through
 * those listeners. Removing a person edits the host's id list and saves the lead, without touching
 * the rows directly.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/assigned_survey_view.h"

#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_pick_dialog.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kAvatar = 40;

// The dialog opens from a guarded pointer, so a click after the controller has gone does nothing.
QWidget* addFromContact(QPointer<CrmController> c, ContactPickDialog::Variant variant, const char* name) {
    return gridparts::addButton(
        QStringLiteral("Add from Contact"),
        [c, variant] {
            if (c) ContactPickDialog::open(c, variant);
        },
        200, 44, name);
}

// The asset path is kept as a property, because the pixmap itself does not tell which icon is on
// show.
QLabel* iconLabel(const QString& asset, int size, const char* name) {
    auto* l = new KitLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setProperty("icon", asset);
    l->setPixmap(Assets::svg(asset, size, std::nullopt, 2.0));
    l->setFixedSize(size, size);
    return l;
}

// An empty search lets everyone through; otherwise the text may stand anywhere in the name or the
// email, in either case of letters.
bool matches(const crm::lead_detail::Surveyor& s, const QString& search) {
    if (search.isEmpty()) return true;
    // The conditional yields a temporary optional, and binding it to a const reference keeps it
    // alive to the end of the function.
    const auto& user = s.contact ? s.contact->user : std::nullopt;
    const QString email = user ? user->email.value_or(QString()) : QString();
    return crmname::contactName(user, false).contains(search, Qt::CaseInsensitive) ||
           email.contains(search, Qt::CaseInsensitive);
}

}  // namespace

AssignedSurveyView::AssignedSurveyView(CrmController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("AssignedSurveyView"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 8, 0, 0);
    v->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    // The search text lives in the contact person state and not in this widget, so `rebuild` reads
    // there what is typed here.
    TextEditingController* searchText = controller ? controller->contactPersons().searchContactPerson.current() : nullptr;
    search_ = new InputVeltaroSufix({.controller = searchText, .hint = QStringLiteral("Search"), .height = 44, .width = 300});
    search_->setObjectName(QStringLiteral("assignedSurveySearch"));
    top->addWidget(search_);
    top->addStretch();
    addButton_ = addFromContact(controller, ContactPickDialog::Variant::TopRow, "assignedSurveyAddTop");
    top->addWidget(addButton_);
    v->addLayout(top);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("assignedSurveyScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("assignedSurveyList"));
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(4, 4, 4, 4);
    list_->setSpacing(4);
    scroll->setWidget(content);
    v->addWidget(scroll, 1);

    // Without a controller the frame stands with an empty list, and no listener is set.
    if (!controller) return;
    const auto again = [this] { rebuild(); };
    controller->detail().leadDetail.listen(this, again);
    controller->detail().selfSurveyFlag.listen(this, again);
    controller->shared().statusSub.listen(this, again);
    // Typing narrows the rows at once; the search field itself stays.
    if (searchText) connect(searchText, &TextEditingController::textChanged, this, again);
    rebuild();
}

// Neither fetch is awaited; the tab keeps its present rows until a value it listens to changes.
void AssignedSurveyView::load(CrmController* c) {
    if (!c) return;
    const QString stage = c->shared().statusSub();
    if (stage == u"Draft") c->fetchLeadDetail(c->shared().leadId());
    else if (stage == u"Survey") c->fetchLeadSurvey(c->shared().leadId());
}

void AssignedSurveyView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A shown tab is a new build of it; a window coming back from the system is not.
    if (!e->spontaneous()) load(controller_);
}

// For an empty result `rebuild` leaves the icon out of the row.
QString AssignedSurveyView::statusIcon(const QString& status) {
    if (status == u"Approved") return QStringLiteral("assets/icons/ic_approve_job.svg");
    if (status == u"Rejected") return QStringLiteral("assets/icons/ic_rejected_job.svg");
    if (status == u"Waiting") return QStringLiteral("assets/icons/ic_waiting_job.svg");
    return {};
}

// The parameters are taken by value because they have to last across the suspension, when the
// caller's row may already be gone.
QCoro::Task<> AssignedSurveyView::removeSurveyor(QPointer<CrmController> c, QString contactId) {
    if (!c) co_return;
    // Taken before the wait, so that it can tell afterwards whether the controller still lives.
    const qb::OwnTicket alive = c->ownTicket();
    QList<QString> ids = c->detail().surveyorIds();
    // Drops each occurrence of the id: a, b, a without a leaves b.
    ids.removeAll(contactId);
    // A refused assignment ends here, before the page is marked busy, so there is no flag to take
    // back.
    if (!c->detail().surveyorIds.assign(c->detail().ticket(), ids)) co_return;
    c->shared().isSubmitting = true;
    co_await c->fetchEditDetailLead();
    // The busy flag belongs to the controller, so it is cleared only if that has outlived the
    // save.
    if (!alive.lives()) co_return;
    c->shared().isSubmitting = false;
}

void AssignedSurveyView::rebuild() {
    CrmController* c = controller_;
    if (!c) return;
    // The rows are rebuilt from nothing on each change. The search field lies outside this layout,
    // so it keeps its focus and cursor while the user types.
    gridparts::clearLayout(list_);
    QPointer<CrmController> guard = c;
    const crm::DataDetail& lead = c->detail().leadDetail();
    const QString stage = c->shared().statusSub();
    const bool draft = stage == u"Draft";
    const bool hasSurveyors = !lead.surveyors.isEmpty();
    // A lead with no surveyors but with the self-survey flag set shows the top row above the empty
    // state. The add button also needs the "Draft" stage.
    const bool topRow = hasSurveyors || c->detail().selfSurveyFlag();
    search_->setVisible(topRow);
    addButton_->setVisible(topRow && draft);

    if (!hasSurveyors) {
        auto* blank = new ScreenBlank({.title = QStringLiteral("There are no assigned person yet"),
                                       .desc = QStringLiteral("Please assign this lead to someone"),
                                       .icon = QStringLiteral("assets/icons/ic_no_assignedsurvey.svg"),
                                       .iconWidth = 200,
                                       .extra = addFromContact(c, ContactPickDialog::Variant::EmptyState,
                                                               "assignedSurveyAddEmpty")});
        blank->setObjectName(QStringLiteral("assignedSurveyBlank"));
        list_->addWidget(blank, 1);
        // Leaves before the rows and the closing stretch; the blank takes the whole height by its
        // own stretch factor.
        return;
    }
    // Trimmed, so " ana " looks for "ana" and a search of spaces alone shows everyone.
    const QString search = c->contactPersons().searchContactPerson.text().trimmed();
    const QString creator = lead.createdBy.value_or(QString());
    // A search that matches no one leaves the list bare; the empty state above is kept for a lead
    // without surveyors.
    for (const auto& s : lead.surveyors) {
        if (!matches(s, search)) continue;
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("assignedSurveyRow"));
        row->setProperty("contactId", s.contactId.value_or(QString()));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(8, 8, 8, 8);
        line->setSpacing(12);
        const auto& user = s.contact ? s.contact->user : std::nullopt;
        // A surveyor without a contact gets a fixed icon; a contact without a user still gets an
        // avatar, with an empty URL.
        if (!s.contact) {
            line->addWidget(iconLabel(QStringLiteral("assets/icons/ic_notCRM.svg"), kAvatar, "assignedSurveyNoContact"));
        } else {
            auto* avatar = new NetworkAvatar(kAvatar);
            avatar->setObjectName(QStringLiteral("assignedSurveyAvatar"));
            avatar->setCacheGroup(QStringLiteral("Crm"));
            avatar->setUrl(user ? user->picture.value_or(QString()) : QString());
            line->addWidget(avatar);
        }
        auto* name = new KitLabel(crmname::contactName(user, false));
        name->setObjectName(QStringLiteral("assignedSurveyName"));
        headingSemi5.copyWith(KitColor::darkText).applyTo(name);
        line->addWidget(name, 1);
        const QString userId = user ? user->id.value_or(QString()) : QString();
        if (draft) {
            auto* remove = new QToolButton;
            remove->setObjectName(QStringLiteral("assignedSurveyRemove"));
            remove->setAutoRaise(true);
            remove->setCursor(Qt::PointingHandCursor);
            remove->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_deleteitem.svg"), 22, std::nullopt, 2.0)));
            remove->setIconSize(QSize(22, 22));
            const QString contactId = s.contactId.value_or(QString());
            // The id is captured by value, since the save may lead to a rebuild that deletes this
            // row. With the button as context, the connection ends along with it.
            connect(remove, &QToolButton::clicked, remove, [guard, contactId] { removeSurveyor(guard, contactId); });
            // Both ids have to be filled in to count as the same person; otherwise two missing ids
            // would compare equal and hide the answer.
            line->addWidget(remove);
        } else if (!(!creator.isEmpty() && !userId.isEmpty() && creator == userId)) {
            // The lead's creator surveys it himself: no answer to show.
            const QString icon = statusIcon(s.status.value_or(QString()));
            if (!icon.isEmpty()) line->addWidget(iconLabel(icon, 26, "assignedSurveyStatus"));
        }
        list_->addWidget(row);
        list_->addWidget(gridparts::divider(1));
    }
    // Takes up the spare height, so that a few rows stay at the top instead of spreading out.
    list_->addStretch();
}
