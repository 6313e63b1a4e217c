#pragma once
// The record info panel of the proposal, commission, flexilease, print and survey report pages: which record is
// open, its contact, site and figures, the chat link, and either the priority or a project's
// figures. One implementation draws every member; the members differ only by their table row.
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class CrmController;
class QToolButton;
class QVBoxLayout;
class RatingBar;
class ReportHost;

class RecordInfoPanel : public QWidget {
    Q_OBJECT
public:
    enum class Member {
        ProposalReport,
        CommissionReportDetail,
        PrintReportDetail,
        LeadProposalDetail,
        CommissionSurveyorReport,
        FlexileaseOffer,
        SurveyReportDetail,
        BidDetail,
        ProjectDetail,
        ProjectDetailReport,
    };

    RecordInfoPanel(ReportHost& host, Member member, QWidget* parent = nullptr);

    // The "/chat" arguments of the first chat room of the record the kind names; none without.
    static std::optional<QVariantMap> chatArguments(ReportHost& host);

    QToolButton* chatButton() const { return chat_; }
    // The head bar's pencil; null on members without an edit.
    QToolButton* pencilButton() const { return pencil_; }
    // The priority stars of the action members (null on the report members).
    RatingBar* stars() const { return stars_; }
    // Where a page's stage actions go, under the rest of the panel.
    QVBoxLayout* actionArea() const { return actions_; }

protected:
    // A member whose head bar carries a pencil that runs `onEdit`.
    RecordInfoPanel(ReportHost& host, Member member, std::function<void()> onEdit, QWidget* parent = nullptr);

private:
    void rebuild();

    ReportHost& host_;
    std::function<void()> onEdit_;
    QPointer<QObject> hostGuard_;
    Member member_;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* actions_ = nullptr;
    QWidget* body_ = nullptr;
    QToolButton* chat_ = nullptr;
    QToolButton* pencil_ = nullptr;
    RatingBar* stars_ = nullptr;
};

// The panel of the proposal report, on any record controller.
class ProposalReportView : public RecordInfoPanel {
    Q_OBJECT
public:
    explicit ProposalReportView(ReportHost& host, QWidget* parent = nullptr);
};

class CommissionReportDetailView : public RecordInfoPanel {
    Q_OBJECT
public:
    explicit CommissionReportDetailView(CrmController& host, QWidget* parent = nullptr);
};

class PrintReportDetailView : public RecordInfoPanel {
    Q_OBJECT
public:
    explicit PrintReportDetailView(CrmController& host, QWidget* parent = nullptr);
};

// The panel of the proposal page; its stage actions join the action area.
class LeadProposalDetailView : public RecordInfoPanel {
    Q_OBJECT
public:
    explicit LeadProposalDetailView(CrmController& host, QWidget* parent = nullptr);
};

// The panel of the commission page; its Submit joins the action area.
class CommissionSurveyorReportView : public RecordInfoPanel {
    Q_OBJECT
public:
    explicit CommissionSurveyorReportView(CrmController& host, QWidget* parent = nullptr);
};

class FlexileaseOfferView : public RecordInfoPanel {
    Q_OBJECT
public:
    explicit FlexileaseOfferView(CrmController& host, QWidget* parent = nullptr);
};

// The panel of the bid page: the bid's stage text in its header, its description as "Desctiption".
class BidDetailView : public RecordInfoPanel {
    Q_OBJECT
public:
    explicit BidDetailView(ReportHost& host, QWidget* parent = nullptr);
    // The header's stage text of a bid's `status_sub`: "Waiting for Client", "Waiting for Sales",
    // "Waiting for Finance", else a single blank.
    static QString stageText(const QString& statusSub);
};

// The panel of the survey report, on any record controller.
class SurveyReportDetailView : public RecordInfoPanel {
    Q_OBJECT
public:
    explicit SurveyReportDetailView(ReportHost& host, QWidget* parent = nullptr);
};
