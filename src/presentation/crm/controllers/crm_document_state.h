#pragma once
// The open record's documents and the PDF reports of the print page.
#include "datalayers/models/crm/lead_document_response_model.h"
#include "platform/rx.h"

#include <QString>

struct CrmDocumentState {
    // Newest first: quotations ("Quotation", "Lead") and engineering reports ("Engineering
    // Report", "Proposal").
    qb::RxList<crm::lead_document::Datum> quatationList;
    qb::RxList<crm::lead_document::Datum> engineerReportFile;
    // The path of the one file picked for a document upload; empty when none.
    qb::Rx<QString> imageFile;
    qb::Rx<bool> isPrinting{false};
    qb::Rx<QString> printStatus;
    qb::Rx<QString> printUrl;
};
