/*
 * Builds the page entries of a record from its kind, its stage and the back office flag, keeping
 * no state between calls. Lead rows and lead deep links share one builder and differ only in
 * whether closing a page leaves the CRM screen. Bid and project rows reuse the deep link's list
 * and then clear that flag, so a change to the link's entries reaches those rows too. Where the
 * print entry is added, it comes last.
 */
#include "presentation/crm/controllers/crm_record_menu.h"

namespace crmopen {

namespace {
const QString kSurveyIcon = QStringLiteral("assets/icons/ic_survey_report.svg");
const QString kProposalIcon = QStringLiteral("assets/icons/ic_proposal_report.svg");
const QString kCommissionIcon = QStringLiteral("assets/icons/ic_commision_survey.svg");
const QString kPrintIcon = QStringLiteral("assets/icons/ic_print.svg");

Entry entry(const char* text, const QString& icon, Page page, std::optional<QString> title, bool leaves,
            bool emptiesCommission = false) {
    return Entry{QString::fromLatin1(text), icon, page, std::move(title), leaves, emptiesCommission};
}

// The lead groups; `leaves` only for a deep link.
QList<Entry> leadEntries(const QString& statusSub, bool leaves) {
    if (statusSub == u"Draft" || statusSub == u"Survey")
        return {entry("Survey Report", kSurveyIcon, Page::LeadDetail, std::nullopt, leaves)};
    if (statusSub == u"Proposal")
        return {entry("Survey Report", kSurveyIcon, Page::SurveyReportDetail, QStringLiteral("Lead Proposal"), leaves),
                entry("Proposal Report", kProposalIcon, Page::LeadProposalDetail, std::nullopt, leaves)};
    // Every stage not matched above lands here, an unknown or empty one included, and gets the
    // full set of three reports.
    return {entry("Survey Report", kSurveyIcon, Page::SurveyReportDetail, QStringLiteral("Lead Commission"), leaves),
            entry("Proposal Report", kProposalIcon, Page::ProposalReport, QStringLiteral("Lead Commision"), leaves),
            entry("Commission Survey Report", kCommissionIcon, Page::CommissionSurveyorReport, std::nullopt, leaves)};
}

// The print entry never leaves the CRM screen, even in a deep link's list where the entries before
// it do.
void addPrint(QList<Entry>& entries, bool backOffice) {
    if (backOffice) entries.append(entry("Print Report", kPrintIcon, Page::PrintReport, std::nullopt, false));
}
}  // namespace

QString recordTitle(const QString& number, std::optional<qint64> version, const std::optional<QString>& site) {
    QString text = number;
    // Number "12" with version 2 and site "North" gives "12 v2 North"; with version 1 or none it
    // gives "12 North".
    if (version && *version != 1) text += QStringLiteral(" v") + QString::number(*version);
    if (site) text += u' ' + *site;
    return text;
}

QString stageTitle(const QString& statusSub) {
    if (statusSub == u"Survey") return QStringLiteral("Lead Survey");
    if (statusSub == u"Proposal") return QStringLiteral("Lead Proposal");
    if (statusSub == u"Commission") return QStringLiteral("Lead Commission");
    if (statusSub == u"Offer") return QStringLiteral("Bid Offer");
    if (statusSub == u"Proposal Revision") return QStringLiteral("Proposal Revision");
    if (statusSub == u"Commission Revision") return QStringLiteral("Commission Revision");
    if (statusSub == u"Approval") return QStringLiteral("Bid Approval");
    return QStringLiteral("Project");
}

QList<Entry> rowEntries(const QString& statusSub, bool backOffice) {
    QList<Entry> out = leadEntries(statusSub, false);
    addPrint(out, backOffice);
    return out;
}

QList<Entry> linkEntries(const QString& kind, const QString& statusSub, bool backOffice) {
    QList<Entry> out;
    const QString stage = stageTitle(statusSub);
    if (kind == u"Lead") {
        out = leadEntries(statusSub, true);
    } else if (kind == u"Bid") {
        if (statusSub == u"Proposal Revision") {
            // Returning here bypasses addPrint below, so this stage has no print entry even for
            // back office; the next branch does the same.
            return {entry("Survey Report", kSurveyIcon, Page::SurveyReportDetail, stage, true),
                    entry("Proposal Revision Report", kProposalIcon, Page::LeadProposalDetail, stage, true)};
        }
        if (statusSub == u"Sales Revision") {
            return {entry("Survey Report", kSurveyIcon, Page::SurveyReportDetail, stage, true, true),
                    entry("Proposal Revision Report", kProposalIcon, Page::LeadProposalDetail, stage, true),
                    entry("Sales Revision Report", kProposalIcon, Page::CommissionSurveyorReport, std::nullopt, true)};
        }
        // Covers every other bid stage. Only the survey page leaves the CRM screen and empties the
        // commission fields; the other three do neither.
        out = {entry("Survey Report", kSurveyIcon, Page::SurveyReportDetail, stage, true, true),
               entry("Proposal Report", kProposalIcon, Page::ProposalReport, stage, false),
               entry("Commission Survey Report", kCommissionIcon, Page::CommissionReport, stage, false),
               entry("Flexilease Offer", kCommissionIcon, Page::FlexileaseOffer, stage, false)};
    } else if (kind == u"Project") {
        // The first two titles are fixed, while the commission page takes the stage's title, which
        // is "Project" only for a stage that stageTitle doesn't list.
        out = {entry("Survey Report", kSurveyIcon, Page::SurveyReportDetail, QStringLiteral("Project"), true),
               entry("Proposal Report", kProposalIcon, Page::ProposalReport, QStringLiteral("Project"), true),
               entry("Commission Survey Report", kCommissionIcon, Page::CommissionReport, stage, false),
               entry("Project Report", kCommissionIcon, Page::ProjectDetail, std::nullopt, true)};
    } else {
        // An unknown kind gives an empty list, without a print entry even for back office.
        return {};
    }
    addPrint(out, backOffice);
    return out;
}

QList<Entry> recordRowEntries(const QString& kind, const QString& statusSub, bool backOffice) {
    QList<Entry> out = linkEntries(kind, statusSub, backOffice);
    // Only `leaves` is cleared: the survey entry of a bid in "Offer" still empties the commission
    // fields when opened from its row.
    for (Entry& e : out) e.leaves = false;
    return out;
}

}  // namespace crmopen
