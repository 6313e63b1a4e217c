#pragma once
// The document lists every record page shows: quotations ("Quotation", "Lead") and engineering
// reports ("Engineering Report", "Proposal"), newest first. The CRM, bid and project controllers
// fill them from a record's document list with this one filter.
#include "datalayers/models/crm/lead_document_response_model.h"
#include "platform/open_record.h"

#include <QList>
#include <QString>

struct CrmDocumentState;

namespace crmdocs {

// The documents of one category and type, newest first by `created_at`; one without a readable
// `created_at` counts as made now.
QList<crm::lead_document::Datum> newestFirst(const QList<crm::lead_document::Datum>& all, const QString& category,
                                             const QString& type);
// Both lists of `state` from a record's documents, while `life` is a live ticket of its record.
void fillDocumentLists(CrmDocumentState& state, const qb::RecordTicket& life,
                       const QList<crm::lead_document::Datum>& all);

}  // namespace crmdocs
