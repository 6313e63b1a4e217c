/*
 * Shows the day of a survey above a scrolling list of its approved surveyors, one card with
 * picture and name for each. The constructor reads everything from the host once and connects to
 * nothing, so later changes in the host do not reach a view that is already built. The record kind
 * decides which of the host's details supplies the survey date.
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/assigment_survey_report_view.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/crm/controllers/survey_report_host.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QWidget* heading(const QString& icon, const QString& text, const char* name) {
    auto* line = new QWidget;
    line->setObjectName(QString::fromLatin1(name));
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto* picture = new KitLabel;
    picture->setPixmap(Assets::svg(icon, 22, std::nullopt, 2.0));
    h->addWidget(picture);
    auto* label = new KitLabel(text);
    headingSemi5.copyWith(KitColor::darkText).applyTo(label);
    h->addWidget(label, 1);
    return line;
}

// Lead and bid are matched by their exact text; every other kind, an empty one included, reads the
// project detail.
std::optional<QString> surveyAtOf(SurveyReportHost& host) {
    const QString& kind = host.isStatusCRM()();
    if (kind == u"Lead") return host.leadDetail()().surveyAt;
    if (kind == u"Bid") return host.bidDetail()().surveyAt;
    return host.projectDetail()().surveyAt;
}

}  // namespace

QString AssigmentSurveyReportView::surveyDay(const std::optional<QString>& surveyAt) {
    // The day as the server wrote it: a zone never moves it.
    if (!surveyAt || surveyAt->size() < 10) return {};
    // Only the first ten characters count: "2024-03-05T23:30:00Z" is cut to "2024-03-05" and shown
    // as "05 March 2024", with no conversion that could push it to the next day. Text of ten or
    // more characters that holds no real date, such as "2024-13-05", gives an empty string.
    const QDate day = QDate::fromString(surveyAt->left(10), Qt::ISODate);
    return day.isValid() ? day.toString(QStringLiteral("dd MMMM yyyy")) : QString();
}

AssigmentSurveyReportView::AssigmentSurveyReportView(SurveyReportHost& host, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AssigmentSurveyReportView"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 20, 20, 0);
    v->setSpacing(10);
    v->addWidget(heading(QStringLiteral("assets/icons/ic_calenderdone.svg"), QStringLiteral("Surveyed at :"),
                         "assigmentSurveyReportAtHeading"));
    auto* day = new KitLabel(surveyDay(surveyAtOf(host)));
    day->setObjectName(QStringLiteral("assigmentSurveyReportDay"));
    headingB4.copyWith(KitColor::darkText).applyTo(day);
    v->addWidget(day);
    v->addSpacing(8);
    v->addWidget(heading(QStringLiteral("assets/icons/ic_box_person.svg"), QStringLiteral("Surveyed by :"),
                         "assigmentSurveyReportByHeading"));

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("assigmentSurveyReportScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the viewport's width, so cards stretch with the page; this matters because
    // the horizontal scroll bar is switched off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("assigmentSurveyReportList"));
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(2, 2, 2, 2);
    list->setSpacing(8);
    for (const auto& s : host.surveyorApproved()()) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 12, 8);
        line->setSpacing(12);
        // The conditional yields a temporary optional, which the const reference keeps alive until
        // the end of this pass. A surveyor without a contact is treated like one without a user.
        const auto& user = s.contact ? s.contact->user : std::nullopt;
        // No cache group: the picture goes with its card.
        auto* avatar = new NetworkAvatar(40);
        avatar->setObjectName(QStringLiteral("assigmentSurveyReportAvatar"));
        // A missing user and a user without a picture both end as an empty address, so the avatar
        // is set up the same way for every row.
        avatar->setUrl(user ? user->picture.value_or(QString()) : QString());
        line->addWidget(avatar);
        // Without a contact the name stays empty, but the card is still added, so the number of
        // cards matches the number of approved surveyors.
        auto* name = new KitLabel(s.contact ? crmname::contactName(user, false) : QString());
        name->setObjectName(QStringLiteral("assigmentSurveyReportName"));
        headingSemi5.copyWith(KitColor::darkText).applyTo(name);
        line->addWidget(name, 1);
        auto* card = new CardVeltaro({.child = row, .radius = 8, .blurRadius = 4});
        card->setObjectName(QStringLiteral("assigmentSurveyReportCard"));
        list->addWidget(card);
    }
    // Takes up the spare height below the cards, so a short list stays at the top instead of
    // spreading out.
    list->addStretch();
    scroll->setWidget(content);
    v->addWidget(scroll, 1);
}
