#pragma once
// The record dialog's entries: which pages a lead, bid or project offers in its stage, with the
// title each page gets and whether closing it leaves the CRM screen as well.
#include <QList>
#include <QString>

#include <optional>

namespace crmopen {

enum class Page {
    LeadDetail,
    SurveyReportDetail,
    LeadProposalDetail,
    ProposalReport,
    CommissionReport,
    CommissionSurveyorReport,
    FlexileaseOffer,
    ProjectDetail,
    PrintReport,
};

struct Entry {
    QString text;
    QString icon;
    Page page = Page::LeadDetail;
    // Absent: the page is made without a title.
    std::optional<QString> title;
    // Closing the page closes the CRM screen too (back where a deep link came from).
    bool leaves = false;
    // Empties the commission fields before the page opens.
    bool emptiesCommission = false;
};

struct Menu {
    QString heading;
    QList<Entry> entries;
};

// A record's title: its number, " v" and the version when there is one other than 1, a blank
// and the site's name when there is a site (the bid card, the report dialog, the record panel).
QString recordTitle(const QString& number, std::optional<qint64> version, const std::optional<QString>& site);

// "Lead Survey", "Lead Proposal", ..., "Project" for any other stage.
QString stageTitle(const QString& statusSub);

// A lead opened from its row: every page stays over the CRM screen.
QList<Entry> rowEntries(const QString& statusSub, bool backOffice);
// A record opened by a deep link of `kind` ("Lead", "Bid" or "Project").
QList<Entry> linkEntries(const QString& kind, const QString& statusSub, bool backOffice);
// A bid or project opened from its row of the CRM's tab: the link's entries, each page staying
// over the CRM screen.
QList<Entry> recordRowEntries(const QString& kind, const QString& statusSub, bool backOffice);

}  // namespace crmopen
