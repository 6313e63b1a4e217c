#pragma once
// The info panel of the lead detail page: the dark header with the chat icon and the pencil,
// the lead's rows, the priority stars and the stage button.
#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class CrmController;
class QVBoxLayout;
class RatingBar;

class LeadDetailView : public QWidget {
    Q_OBJECT
public:
    explicit LeadDetailView(CrmController* controller, QWidget* parent = nullptr);
    CrmController* controller() const { return controller_; }
    RatingBar* stars() const { return stars_; }

    // The stars in "Draft": the new priority saved with the current surveyors.
    static QCoro::Task<> changePriority(QPointer<CrmController> c, int stars);
    // The pencil: the lead form in edit mode, then this page closes.
    static QCoro::Task<> editLead(QPointer<CrmController> c, int pageRouteId);
    // The stage button: the confirmation of the stage; returns the dialog's route id (0: none).
    static int submitStage(CrmController* c);
    // "Yes, submit this lead": the hand-over to the survey.
    static QCoro::Task<> submitDraft(QPointer<CrmController> c);
    // "Yes, submit this lead" in "Survey": the hand-over to the proposal; on success the page
    // `pageRouteId` closes and the proposal page opens.
    static QCoro::Task<> submitSurvey(QPointer<CrmController> c, int pageRouteId);
    // The "/chat" arguments of the open record's first chat room; none without a room.
    static std::optional<QVariantMap> chatArguments(const CrmController* c);
    // The text of the "Contact" row.
    static QString contactText(const CrmController* c);
    // The text of the "Power & Estimated Monthly Bill" row.
    static QString powerAndBillText(const CrmController* c);

private:
    void rebuild();
    QPointer<CrmController> controller_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
    RatingBar* stars_ = nullptr;
};
