#pragma once
// The two job pages of My Jobs, each given the screen's one controller.
class MyjobsController;
class QWidget;

namespace myjobspages {
// "My Jobs Survey": the job's info panel beside its content, 3 : 7.
QWidget* surveyJobPage(MyjobsController* controller);
// "Installation": the job's info panel beside its content, or "Survey not available" while
// the last job load failed.
QWidget* installationJobPage(MyjobsController* controller);
}  // namespace myjobspages
