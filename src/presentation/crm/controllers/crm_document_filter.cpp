/*
 * Picks a record's documents by category and type, orders them by creation moment and assigns the
 * results to the two lists of the document state under the caller's ticket.
 */
#include "presentation/crm/controllers/crm_document_filter.h"

#include "presentation/crm/controllers/crm_document_state.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace crmdocs {

namespace {

using Document = crm::lead_document::Datum;

// A document's `created_at` as a moment; one without (or unreadable) counts as `now`.
QDateTime documentMoment(const Document& d, const QDateTime& now) {
    if (!d.createdAt) return now;
    QString text = d.createdAt->trimmed();
    // Turns "2024-05-01 08:30:00" into "2024-05-01T08:30:00" for the ISO parse below. The size
    // check keeps index 10 in range for a bare date or an empty text.
    if (text.size() > 10 && text.at(10) == u' ') text[10] = u'T';
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) return now;
    // A time without a zone is compared as written.
    if (at.timeSpec() == Qt::LocalTime) at.setTimeZone(QTimeZone::utc());
    return at;
}

}  // namespace

QList<Document> newestFirst(const QList<Document>& all, const QString& category, const QString& type) {
    // Read once, so all documents without a usable date share one moment and compare as equal.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<std::pair<QDateTime, Document>> picked;
    for (const auto& d : all)
        if (d.category == category && d.type == type) picked.append({documentMoment(d, now), d});
    // Stable, so documents with equal moments keep the order they came in.
    std::stable_sort(picked.begin(), picked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<Document> out;
    for (auto& p : picked) out.append(std::move(p.second));
    return out;
}

void fillDocumentLists(CrmDocumentState& state, const qb::RecordTicket& life, const QList<Document>& all) {
    state.quatationList.assign(life, newestFirst(all, QStringLiteral("Quotation"), QStringLiteral("Lead")));
    state.engineerReportFile.assign(life,
                                    newestFirst(all, QStringLiteral("Engineering Report"), QStringLiteral("Proposal")));
}

}  // namespace crmdocs
