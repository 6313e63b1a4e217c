/*
 * Turns each subject of a building into a card and carries out its removal. The page calls the
 * factory from jobSubjectCards() for a subject, and mayRemove() decides whether that card gets a
 * remove action. The action goes through the question in showRemoveSubject() to
 * removeJobSubject(), which deletes on the server and then reloads the list.
 */
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_picture_other_image_view_my_jobs.h"

#include "datalayers/models/crm/other_detail.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/card_sub_category_my_jobs.h"
#include "presentation/crm/controllers/survey_work.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_host.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"

namespace {

QCoro::Task<> removeJobSubject(QPointer<MyjobsController> c, QString subjectId) {
    if (!c) co_return;
    // Taken before the deletion is awaited; if the survey has been left by then, the reload is
    // skipped.
    const qb::RecordTicket life = c->siteSurvey().survey.ticket();
    co_await c->fetchDeleteOther(subjectId);
    if (!life.lives()) co_return;
    // Reloaded whether the removal went through or not.
    c->fetchLeadBuildingDetailOther();
}

SurveyOthersPage::CardFactory jobSubjectCards(MyjobsController* controller) {
    QPointer<MyjobsController> c = controller;
    return [c](const crm::other_detail::Datum& s) -> QWidget* {
        if (!c) return nullptr;
        const QString subject = s.subject.value_or(QString());
        std::function<void()> onRemove;
        if (SurveyPictureOtherImageViewMyJobs::mayRemove(*c, s)) {
            // Can be dereferenced here because mayRemove() has already turned down a subject
            // without an id. A card without `onRemove` is handed an empty function.
            const QString id = *s.id;
            onRemove = [c, id, subject] { SurveyPictureOtherImageViewMyJobs::showRemoveSubject(c, id, subject); };
        }
        return new CardSubCategoryMyJobs(*c, {.title = subject,
                                              .files = s.files,
                                              .notes = s.notes.value_or(QStringLiteral("null")),
                                              .description = QStringLiteral("Masukan ") + subject,
                                              .onRemove = onRemove});
    };
}

}  // namespace

SurveyPictureOtherImageViewMyJobs::SurveyPictureOtherImageViewMyJobs(MyjobsController* controller,
                                                                     const QString& title, QWidget* parent)
    : SurveyOthersPage(QStringLiteral("SurveyPictureOtherImageViewMyJobs"), controller->surveyHost(), title,
                       Variant::Editable, jobSubjectCards(controller), parent),
      controller_(controller) {}

bool SurveyPictureOtherImageViewMyJobs::mayRemove(const MyjobsController& controller,
                                                  const crm::other_detail::Datum& subject) {
    if (subject.id.value_or(QString()).isEmpty()) return false;
    const QString user = controller.lists().idUser();
    // Both ids must be non-empty before they are compared; otherwise a subject with an empty
    // creator would match a user whose id is not known yet.
    return subject.createdBy && !subject.createdBy->isEmpty() && !user.isEmpty() && *subject.createdBy == user;
}

int SurveyPictureOtherImageViewMyJobs::showRemoveSubject(MyjobsController* controller, const QString& subjectId,
                                                         const QString& subject) {
    QPointer<MyjobsController> c = controller;
    // Without a controller or an id no question is opened and the route id is 0.
    if (!c || subjectId.isEmpty()) return 0;
    return askRemoveSubject(c, subject, [c, subjectId] { removeJobSubject(c, subjectId); });
}
