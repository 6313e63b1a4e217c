#pragma once
// The left panel of the survey job page: the lead behind the job. Before the surveyor approved
// the job a short form from its info record, afterwards the full form from its detail record
// with the figures, the description and the chat link. It reads its controller and changes
// nothing.
#include <QPointer>
#include <QWidget>

class MyjobsController;
class QVBoxLayout;

class SurveyMyJobsDetailView : public QWidget {
public:
    explicit SurveyMyJobsDetailView(MyjobsController& controller, QWidget* parent = nullptr);

    enum class Form { None, Short, Full };
    // "" none; "Waiting", "Rejected", "Accepted" the short form; any other status the full form.
    static Form formOf(const QString& statusSurveyor);

private:
    void rebuild();

    QPointer<MyjobsController> controller_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};
