/*
 * Makes the cards of the "Others" subjects and carries out the removal of one. For each subject
 * the card factory asks `mayRemove` and, if allowed, gives the card a handler that calls
 * `showRemoveSubject`; confirming there starts `removeOtherSubject`, which deletes the subject and
 * reloads the list. The handlers hold the controller by `QPointer`, as it may be gone when they
 * run.
 */
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_other_image_view.h"

#include "datalayers/models/crm/other_detail.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"
#include "infrastructure/component/molekul/crm/view/removal_question.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QCoroTask>

#include <memory>

namespace {

// Takes its parameters by value so that the coroutine keeps its own copies; a reference could
// dangle once the task is suspended and the caller has returned.
QCoro::Task<> removeOtherSubject(QPointer<CrmController> c, QString subjectId) {
    if (!c) co_return;
    // Taken before the wait, so that it stands for the record open when the removal began.
    const qb::RecordTicket life = c->surveyTicket();
    co_await c->fetchDeleteOther(subjectId);
    // Reloaded whether the removal went through or not, while its record is the open one.
    if (!life.lives()) co_return;
    c->fetchLeadBuildingDetailOther();
}

SurveyOthersPage::CardFactory editableCards(CrmController* controller) {
    QPointer<CrmController> c = controller;
    return [c](const crm::other_detail::Datum& s) -> QWidget* {
        if (!c) return nullptr;
        const QString subject = s.subject.value_or(QString());
        std::function<void()> onRemove;
        // A true result also guarantees that `s.id` holds a value, which the dereference below
        // relies on.
        if (SurveyPictureOtherImageView::mayRemove(*c, s)) {
            // The id as it is now: a reload that reorders the list cannot change which one goes.
            const QString id = *s.id;
            onRemove = [c, id, subject] { SurveyPictureOtherImageView::showRemoveSubject(c, id, subject); };
        }
        return new CardSubCategory({.title = subject,
                                    .files = s.files,
                                    .notes = s.notes.value_or(QStringLiteral("null")),
                                    .description = QStringLiteral("Masukan ") + subject,
                                    .onRemove = onRemove,
                                    .host = c.data()});
    };
}

}  // namespace

SurveyPictureOtherImageView::SurveyPictureOtherImageView(CrmController* controller, const QString& title, QWidget* parent)
    : SurveyOthersPage(QStringLiteral("SurveyPictureOtherImageView"), *controller, title, Variant::Editable,
                       editableCards(controller), parent),
      controller_(controller) {}

bool SurveyPictureOtherImageView::mayRemove(CrmController& controller, const crm::other_detail::Datum& subject) {
    // Comes before the role test, so even an "Administrator" gets no removal for a subject without
    // an id.
    if (subject.id.value_or(QString()).isEmpty()) return false;
    if (controller.shared().userRole() == u"Administrator") return true;
    // An unknown uploader never matches an unknown user.
    const QString user = controller.shared().idCreated();
    // Two empty strings would compare equal, hence both emptiness tests. The optional is tested
    // first because the later terms dereference it.
    return subject.createdBy && !subject.createdBy->isEmpty() && !user.isEmpty() && *subject.createdBy == user;
}

int SurveyPictureOtherImageView::showRemoveSubject(CrmController* controller, const QString& subjectId,
                                                   const QString& subject) {
    QPointer<CrmController> c = controller;
    // Without a controller or an id no question opens, and the route id is 0.
    if (!c || subjectId.isEmpty()) return 0;
    // The returned task is dropped on purpose: a QCoro task starts when called and runs on without
    // being awaited.
    return askRemoveSubject(c, subject, [c, subjectId] { removeOtherSubject(c, subjectId); });
}
