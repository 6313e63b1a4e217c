/*
 * Shows who is assigned to a survey job, built once from a copy of the detailed record. With no
 * surveyors, or no controller, a blank notice fills the tab; otherwise a search field stands above
 * a scrolling list of cards. Each row asks the class's static helpers for the name, the lead mark
 * and the answer picture, so those rules can be used without building a widget. Nothing is
 * connected to the record, so later changes show only in a newly built tab.
 */
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/assigment_survey_my_jobs.h"

#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The lead mark and the answer picture exclude each other: the picture is looked up only when the
// mark is empty. A surveyor who created the lead is thus shown without an answer, even with the
// status "Approved".
QWidget* assignedSurveyorRow(const myjobs::survey_detail::Surveyor& surveyor, const std::optional<QString>& createdBy) {
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    auto* avatar = new NetworkAvatar(40);
    avatar->setObjectName(QStringLiteral("assignedSurveyorAvatar"));
    // The conditional yields a temporary copy of the optional, and binding it to a const reference
    // keeps that copy alive to the end of the function.
    const auto& user = surveyor.contact ? surveyor.contact->user : std::nullopt;
    avatar->setUrl(user ? user->picture.value_or(QString()) : QString());
    row->addWidget(avatar);
    auto* name = new KitLabel(AssigmentSurveyMyJobs::surveyorName(surveyor));
    name->setObjectName(QStringLiteral("assignedSurveyorName"));
    // Keeps the label from reading a name as rich text, so one containing "<b>" appears letter by
    // letter.
    name->setTextFormat(Qt::PlainText);
    TextStyle{12, QFont::DemiBold}.copyWith(KitColor::darkText).applyTo(name);
    row->addWidget(name, 1);
    const QString mark = AssigmentSurveyMyJobs::leadMark(surveyor, createdBy);
    if (!mark.isEmpty()) {
        auto* text = new KitLabel(mark);
        text->setObjectName(QStringLiteral("assignedSurveyorLead"));
        TextStyle{12, QFont::DemiBold}.copyWith(KitColor::brandRed).applyTo(text);
        row->addWidget(text);
    } else {
        const QString icon = AssigmentSurveyMyJobs::answerIcon(surveyor);
        auto* picture = new KitLabel;
        picture->setObjectName(QStringLiteral("assignedSurveyorStatus"));
        // A pixmap does not tell which file it came from, so the path is kept beside it as a
        // property.
        picture->setProperty("icon", icon);
        picture->setPixmap(Assets::svg(icon, 20, std::nullopt, 2.0));
        row->addWidget(picture);
    }
    auto* card = new CardVeltaro({.child = inner, .radius = 6, .blurRadius = 6, .border = false});
    card->setObjectName(QStringLiteral("assignedSurveyorRow"));
    return card;
}

}  // namespace

QString AssigmentSurveyMyJobs::surveyorName(const myjobs::survey_detail::Surveyor& surveyor) {
    if (!surveyor.contact) return {};
    return crmname::contactName(surveyor.contact->user, false);
}

// Compares the surveyor's user id with the id of the record's creator. With "u1" on both sides the
// mark is returned; a missing contact, user or id gives an empty string, and the row then falls
// back to the answer picture.
QString AssigmentSurveyMyJobs::leadMark(const myjobs::survey_detail::Surveyor& surveyor,
                                         const std::optional<QString>& createdBy) {
    const auto& user = surveyor.contact ? surveyor.contact->user : std::nullopt;
    // Two missing or empty ids are no match.
    if (createdBy && user && user->id && !createdBy->isEmpty() && *user->id == *createdBy) return QStringLiteral("Lead Survey");
    return {};
}

// Anything but the two exact texts counts as waiting, a missing status included.
// SurveyMyJobs::statusIcon has a different fallback, so the two are not interchangeable.
QString AssigmentSurveyMyJobs::answerIcon(const myjobs::survey_detail::Surveyor& surveyor) {
    const QString status = surveyor.status.value_or(QString());
    if (status == u"Approved") return QStringLiteral("assets/icons/ic_approve_job.svg");
    if (status == u"Rejected") return QStringLiteral("assets/icons/ic_rejected_job.svg");
    return QStringLiteral("assets/icons/ic_waiting_job.svg");
}

AssigmentSurveyMyJobs::AssigmentSurveyMyJobs(MyjobsController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AssigmentSurveyMyJobs"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(12);
    // A copy, so the loop below does not depend on the controller's state. A null controller gives
    // a default record without surveyors.
    const myjobs::DataSurvey job = controller ? controller->surveyJob().detailSurvey() : myjobs::DataSurvey{};
    // This return also covers the null controller, which is why the code after it dereferences the
    // pointer without a check.
    if (job.surveyors.isEmpty()) {
        auto* blank = new ScreenBlank({.title = QStringLiteral("There are no assigned person yet"),
                                       .desc = QStringLiteral("Please assign this lead to someone"),
                                       .icon = QStringLiteral("assets/icons/ic_no_assignedsurvey.svg"),
                                       .iconWidth = 200});
        blank->setObjectName(QStringLiteral("assignedSurveyorsEmpty"));
        column->addWidget(blank, 1);
        return;
    }
    // The job list's own search text; its button searches nothing here.
    auto* search = new InputVeltaroSufix({.controller = controller->lists().searchController.current(),
                                          .hint = QStringLiteral("Search"),
                                          .height = 48,
                                          .fillWidth = true,
                                          .onSearch = [] {}});
    search->setObjectName(QStringLiteral("assignedSurveyorsSearch"));
    column->addWidget(search);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("assignedSurveyorsList"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows follow the viewport's width, which goes with the horizontal bar being switched off
    // below.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget;
    auto* rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(4, 4, 4, 4);
    rowColumn->setSpacing(10);
    // The creator's id belongs to the job, not to the surveyor, so it is passed along to each row
    // for the lead mark.
    for (const auto& surveyor : job.surveyors) rowColumn->addWidget(assignedSurveyorRow(surveyor, job.createdBy));
    // Holds a short list at the top of the area.
    rowColumn->addStretch();
    // The rows and their layout are complete by now; the scroll area takes ownership of them.
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
}
