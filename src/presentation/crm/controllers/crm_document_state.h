#pragma once
// The open record's documents and the PDF reports of the print page.
#include "datalayers/models/crm/lead_document_response_model.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QString>

struct CrmDocumentState : qb::Group<CrmDocumentState> {
    using Group::Group;
    // Newest first: quotations ("Quotation", "Lead") and engineering reports ("Engineering
    // Report", "Proposal").
    qb::GroupRxList<crm::lead_document::Datum> quatationList;
    qb::GroupRxList<crm::lead_document::Datum> engineerReportFile;
    // The open record's report being made, and the file it gave.
    qb::GroupRx<bool> isPrinting{false};
    qb::GroupRx<QString> printStatus;
    qb::GroupRx<QString> printUrl;

    // Free: the path of the one file the user picked for an upload (empty when none); a pick
    // is the user's and stays until the upload takes it.
    qb::Rx<QString> imageFile;
};
