/*
 * Builds the lead panel anew whenever the surveyor's status or one of its two records changes.
 * rebuild() picks the form from the status, reduces the matching record to JobPanelFacts and hands
 * the result to the shared panel builder. The two record types meet only in the template
 * jobPanelFacts(), so the layout code after it deals with one shape.
 */
#include "infrastructure/component/molekul/myjobs/view/survey_my_jobs_detail_view.h"

#include "datalayers/models/myjobs/myjobs_info_survey_response.h"
#include "datalayers/models/myjobs/myjobs_survey_detail_response.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_panel_parts.h"
#include "infrastructure/component/molekul/myjobs/view/job_info_panel.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct JobPanelFacts {
    QString title;
    QString date;
    QString contact;
    std::optional<QString> clientName;
    std::optional<QString> category;
    std::optional<QString> type;
    std::optional<QString> site;
    std::optional<QString> address;
    QString power;
    std::optional<QString> desc;
    int priority = 0;
    std::optional<QVariantMap> chat;
};

// Works for the info and the detail record alike, as both have the fields read here under the same
// names. `full` adds what only the long form shows: the address name in the title, the address on
// one line and the chat arguments.
template <class Record>
JobPanelFacts jobPanelFacts(const Record& r, bool full) {
    JobPanelFacts f;
    const QString number = r.leadNo.value_or(QString());
    if (full) {
        // The address name, or the number alone without an address.
        const QString site = r.contactAddress ? r.contactAddress->name.value_or(QString()) : QString();
        f.title = site.isEmpty() ? number : number + u' ' + site;
    } else {
        f.title = number + u' ' + r.clientName.value_or(QString());
    }
    // Removes the joining space when a part is missing: number "L-12" without a client name gives
    // "L-12 " and then "L-12".
    f.title = f.title.trimmed();
    const QString day = recordpanel::dayOf(r.createdAt);
    f.date = day.isEmpty() ? QString() : QStringLiteral("Created at ") + day;
    if (r.contact) f.contact = crmname::contactName(r.contact->user, false);
    f.clientName = r.clientName;
    f.category = r.category;
    f.type = r.type;
    if (r.contactAddress) {
        f.site = r.contactAddress->name;
        f.address = r.contactAddress->address;
        if (full && f.address) f.address = recordpanel::oneLine(*f.address);
    }
    f.desc = r.desc;
    f.priority = int(r.priority.value_or(0));
    // Only the first chat room is used. Without one `chat` stays unset, and the button is later
    // made with an empty action.
    if (full && !r.chatRooms.isEmpty()) f.chat = recordpanel::chatArguments(r.chatRooms.first().projectId, r.chatRooms.first().id);
    return f;
}

}  // namespace

SurveyMyJobsDetailView::SurveyMyJobsDetailView(MyjobsController& controller, QWidget* parent)
    : QWidget(parent), controller_(&controller) {
    setObjectName(QStringLiteral("SurveyMyJobsDetailView"));
    // A plain QWidget subclass paints a style sheet background only with this attribute. The sheet
    // selects by object name, so the border doesn't spread to the child widgets, and the name has
    // to match it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#SurveyMyJobsDetailView{background:#FFFFFF;border:1px solid #E6E6E6;border-radius:8px}"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    const MyjobsSurveyJobState& s = controller.surveyJob();
    // The records are watched as well as the status, since a record may arrive after the status
    // that selects its form.
    for (const qb::RxSignal* sig : {s.statusSurveyor.signal(), s.infoSurvey.signal(), s.detailSurvey.signal()})
        connect(sig, &qb::RxSignal::changed, this, [this] { rebuild(); });
    rebuild();
}

SurveyMyJobsDetailView::Form SurveyMyJobsDetailView::formOf(const QString& statusSurveyor) {
    if (statusSurveyor.isEmpty()) return Form::None;
    if (statusSurveyor == u"Waiting" || statusSurveyor == u"Rejected" || statusSurveyor == u"Accepted") return Form::Short;
    return Form::Full;
}

void SurveyMyJobsDetailView::rebuild() {
    if (body_) {
        // Out of the tree at once: nothing finds the old controls until they are deleted.
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
        // Cleared here because the method can return just below; the next rebuild would otherwise
        // touch a deleted widget.
        body_ = nullptr;
    }
    if (!controller_) return;
    const MyjobsSurveyJobState& s = controller_->surveyJob();
    const Form form = formOf(s.statusSurveyor());
    // Made even for Form::None, which leaves the panel as an empty white box until a status is
    // known.
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("myJobsSurveyPanel"));
    column_->addWidget(body_, 1);
    if (form == Form::None) return;
    const bool full = form == Form::Full;
    const JobPanelFacts f = full ? jobPanelFacts(s.detailSurvey(), true) : jobPanelFacts(s.infoSurvey(), false);

    auto* column = new QVBoxLayout(body_);
    QToolButton* chat = nullptr;
    if (full) {
        std::function<void()> openChat;
        // The arguments are copied into the action, since `f` ends with this method and the click
        // comes later.
        if (f.chat) openChat = [args = *f.chat] { qb::Navigator::instance().toNamed(QStringLiteral("/chat"), args); };
        chat = recordpanel::chatButton(QStringLiteral("myJobsSurveyChat"), std::move(openChat));
    }
    jobpanel::Facts facts{.title = f.title, .date = f.date, .contact = f.contact, .clientName = f.clientName,
                          .category = f.category, .type = f.type, .site = f.site, .address = f.address,
                          .priority = f.priority};
    // The figures and the description come from the detail record alone; the short form leaves
    // them at their defaults and passes a null chat button.
    if (full) {
        facts.figures = true;
        facts.power = recordpanel::powerText(s.detailSurvey().electricalUse, s.detailSurvey().estimatedMonthlyBill);
        facts.desc = f.desc;
    }
    jobpanel::build(column, facts, QStringLiteral("myJobsSurvey"), chat);
}
