#pragma once
// The report's "Assigned Engineer" tab: when the record's proposal was made, its first lead
// engineer and its engineers. Read-only; it reads the host each time it comes into view.
#include <QWidget>

#include <optional>

#include "datalayers/models/crm/report_records_fwd.h"

class ProposalReportHost;
class QVBoxLayout;

class AssigmentEngineerReportView : public QWidget {
    Q_OBJECT
public:
    explicit AssigmentEngineerReportView(ProposalReportHost& host, QWidget* parent = nullptr);

    // The name an engineer card shows: the e-mail without a first name, else the first and last
    // names, with the middle name between them when there is one.
    static QString displayName(const std::optional<QString>& firstName, const std::optional<QString>& middleName,
                               const std::optional<QString>& lastName, const std::optional<QString>& email);
    // One engineer: a white card with the round avatar (not kept in the image cache) and the
    // display name; the proposal page's engineer tab shows the same card.
    static QWidget* engineerCard(const crm::lead_detail::Engineer& engineer);
    // The proposal's date, "dd MMMM yyyy"; empty when absent or not a date-time.
    static QString proposeDateText(const std::optional<QString>& proposeAt);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuild();

    ProposalReportHost& host_;
    QVBoxLayout* column_ = nullptr;
    bool firstShow_ = true;
};
