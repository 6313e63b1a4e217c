#pragma once
// The document list reply has one definition; this name stays for the survey half's includes.
#include "datalayers/models/crm/lead_document_response_model.h"
