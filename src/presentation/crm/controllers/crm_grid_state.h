#pragma once
// The grid connections of the open record: the tab's page, the list and the selected connection,
// the add dialog's name and the connection picture's upload description.
#include "datalayers/models/crm/connection_list.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/latest_load.h"
#include "platform/rx.h"

#include <QString>

struct CrmGridState {
    // 0 the list, 1 the technical specification, 2 the yearly enjoy information.
    qb::Rx<int> gridPageIndex{0};
    qb::RxList<crm::connection_list::Datum> gridLeadList;
    qb::Rx<QString> connectionId;
    TextFieldHolder connectionName;
    TextFieldHolder searchConnection;
    // The description of a picture upload (the picked file is the documents' `imageFile`).
    TextFieldHolder descUploadSurvey;
    // List loads overlap (every return to the list starts one); only the latest started counts.
    qb::LatestLoad listLoads;
};
