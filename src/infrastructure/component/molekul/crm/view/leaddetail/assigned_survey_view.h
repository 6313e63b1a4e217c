#pragma once
// The "Assigned Survey" tab of the lead detail page: the search and "Add from Contact" row, one row
// per surveyor with the answer to the job (or, in "Draft", a remove icon), or the empty state.
// Each time the tab is shown it loads the lead for its stage ("Draft" and "Survey" only).
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class CrmController;
class QVBoxLayout;
class QShowEvent;

class AssignedSurveyView : public QWidget {
    Q_OBJECT
public:
    explicit AssignedSurveyView(CrmController* controller, QWidget* parent = nullptr);

    // The load of a showing: the lead for "Draft", the survey for "Survey", nothing later.
    static void load(CrmController* controller);
    // The remove icon: the surveyor's contact out of `surveyorIds`, saved while the page is busy.
    static QCoro::Task<> removeSurveyor(QPointer<CrmController> c, QString contactId);
    // The icon of a surveyor's answer; empty for an answer the tab does not know.
    static QString statusIcon(const QString& status);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuild();

    QPointer<CrmController> controller_;
    QWidget* search_ = nullptr;
    QWidget* addButton_ = nullptr;
    QVBoxLayout* list_ = nullptr;
};
