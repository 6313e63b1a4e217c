/*
 * Holds one job list at a time and swaps it when the controller's menuIndex changes. rebuild()
 * serves both the first fill and each later swap.
 */
#include "infrastructure/component/molekul/myjobs/card_content_my_jobs.h"

#include "infrastructure/component/molekul/myjobs/view/myjobinstallation/installation_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_my_jobs.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"

#include <QVBoxLayout>

CardContentMyJobs::CardContentMyJobs(MyjobsController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardContentMyJobs"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    if (controller) controller->lists().menuIndex.listen(this, [this] { rebuild(); });
    rebuild();
}

// Index 1 picks the installation list; other values, or a missing controller, count as 0. An
// unchanged index keeps the present list.
void CardContentMyJobs::rebuild() {
    const int index = controller_ && controller_->lists().menuIndex() == 1 ? 1 : 0;
    if (current_ && index == shown_) return;
    if (current_) {
        // deleteLater() waits for the event loop, so the old list is hidden now to keep it from
        // sharing the column with the new one.
        current_->hide();
        current_->deleteLater();
    }
    shown_ = index;
    if (index == 0) current_ = new SurveyMyJobs(controller_);
    else current_ = new InstallationMyJobs(controller_);
    column_->addWidget(current_);
}
