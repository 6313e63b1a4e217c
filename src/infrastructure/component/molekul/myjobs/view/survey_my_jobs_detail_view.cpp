#include "infrastructure/component/molekul/myjobs/view/survey_my_jobs_detail_view.h"

#include "datalayers/models/myjobs/myjobs_info_survey_response.h"
#include "datalayers/models/myjobs/myjobs_survey_detail_response.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/label/elided_title.h"
#include "infrastructure/component/extentions/rating_bar.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/priority_star_item.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_panel_parts.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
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
    if (full && !r.chatRooms.isEmpty()) f.chat = recordpanel::chatArguments(r.chatRooms.first().projectId, r.chatRooms.first().id);
    return f;
}

}  // namespace

SurveyMyJobsDetailView::SurveyMyJobsDetailView(MyjobsController& controller, QWidget* parent)
    : QWidget(parent), controller_(&controller) {
    setObjectName(QStringLiteral("SurveyMyJobsDetailView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#SurveyMyJobsDetailView{background:#FFFFFF;border:1px solid #E6E6E6;border-radius:8px}"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    const MyjobsSurveyJobState& s = controller.surveyJob();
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
        body_ = nullptr;
    }
    if (!controller_) return;
    const MyjobsSurveyJobState& s = controller_->surveyJob();
    const Form form = formOf(s.statusSurveyor());
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("myJobsSurveyPanel"));
    column_->addWidget(body_, 1);
    if (form == Form::None) return;
    const bool full = form == Form::Full;
    const JobPanelFacts f = full ? jobPanelFacts(s.detailSurvey(), true) : jobPanelFacts(s.infoSurvey(), false);

    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("myJobsSurveyHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#myJobsSurveyHeader{background:%1;border-top-left-radius:8px;"
                                         "border-top-right-radius:8px}")
                              .arg(KitColor::argb(KitColor::darkText).name()));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 10, 12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* title = new ElidedTitle(f.title);
    title->setObjectName(QStringLiteral("myJobsSurveyTitle"));
    headingB3.copyWith(KitColor::white).applyTo(title);
    titles->addWidget(title);
    auto* date = new QLabel(f.date);
    date->setObjectName(QStringLiteral("myJobsSurveyDate"));
    regular6.copyWith(KitColor::grey).applyTo(date);
    titles->addWidget(date);
    headerRow->addLayout(titles, 1);
    if (full) {
        std::function<void()> openChat;
        if (f.chat) openChat = [args = *f.chat] { qb::Navigator::instance().toNamed(QStringLiteral("/chat"), args); };
        auto* chat = recordpanel::chatButton(QStringLiteral("myJobsSurveyChat"), std::move(openChat));
        headerRow->addWidget(chat, 0, Qt::AlignTop);
    }
    column->addWidget(header);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rowsBox = new QWidget;
    rowsBox->setObjectName(QStringLiteral("myJobsSurveyRows"));
    rowsBox->setStyleSheet(QStringLiteral("#myJobsSurveyRows{background:white}"));
    auto* rows = new QVBoxLayout(rowsBox);
    rows->setContentsMargins(16, 12, 16, 16);
    rows->setSpacing(10);
    const auto row = [rows](FormList::Options o, const char* name) {
        auto* r = new FormList(std::move(o));
        r->setObjectName(QString::fromLatin1(name));
        // A long text is cut at the panel's width instead of widening the panel.
        r->setSizePolicy(QSizePolicy::Ignored, r->sizePolicy().verticalPolicy());
        rows->addWidget(r);
    };
    row({.label = QStringLiteral("Contact"), .value = f.contact}, "myJobsSurveyContact");
    row({.label = QStringLiteral("Client Name"), .value = f.clientName}, "myJobsSurveyClientName");
    row({.label = QStringLiteral("Lead Category"), .value = f.category}, "myJobsSurveyCategory");
    row({.label = QStringLiteral("Lead Type"), .value = f.type}, "myJobsSurveyType");
    row({.label = QStringLiteral("Address"), .value = f.site, .subValue = f.address}, "myJobsSurveyAddress");
    if (full) {
        row({.label = QStringLiteral("Power & Estimated Monthly Bill"),
             .value = recordpanel::powerText(s.detailSurvey().electricalUse, s.detailSurvey().estimatedMonthlyBill)},
            "myJobsSurveyPower");
        row({.label = QStringLiteral("Lead Desctiption"), .value = f.desc, .maxLines = 2}, "myJobsSurveyDescription");
    }

    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("myJobsSurveyPriorityCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#myJobsSurveyPriorityCard{background:white;border-radius:6px}"));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 40));
    card->setGraphicsEffect(shadow);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 10, 12, 10);
    auto* label = new QLabel(QStringLiteral("Priority"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(label);
    cardColumn->addWidget(label);
    // The panel never changes the priority: the stars take no pointer input.
    auto* stars = new RatingBar({.onRatingUpdate = [](qreal) {},
                                 .initialRating = qreal(f.priority),
                                 .ignoreGestures = true,
                                 .itemBuilder = priorityStarItem});
    stars->setObjectName(QStringLiteral("myJobsSurveyStars"));
    cardColumn->addWidget(stars, 0, Qt::AlignLeft);
    rows->addWidget(card);
    rows->addStretch(1);
    scroll->setWidget(rowsBox);
    column->addWidget(scroll, 1);
}
