#pragma once
// The grid connections of the open record: the tab's page, the list and the selected connection,
// the add dialog's name and the connection picture's upload description. The page of one
// connection (its technical specification or yearly enjoy information) is a record of its own
// inside the open one (`page`): opening another connection's page, or another record, empties it.
#include "datalayers/models/crm/connection_list.h"
#include "infrastructure/component/atom/textfield/group_text_field.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/latest_load.h"
#include "platform/rx.h"
#include "platform/state_group.h"
#include "presentation/crm/controllers/inner_record.h"

#include <QString>

struct CrmGridState : qb::Group<CrmGridState> {
    using Group::Group;

    // 0 the list, 1 the technical specification, 2 the yearly enjoy information.
    qb::GroupRx<int> gridPageIndex{0};
    qb::GroupRxList<crm::connection_list::Datum> gridLeadList;
    qb::GroupRx<QString> connectionId;
    // The add dialog's name; a fresh field after an add.
    GroupTextField connectionName;
    // The connection whose page opened last; the technical and yearly groups are bound to it.
    InnerRecord page;

    // ---- Outlive an opening ----
    // The page's search, and the description of a picture upload (text being typed; the upload
    // dialog renews it as it opens; the picked file is the documents' `imageFile`).
    TextFieldHolder searchConnection;
    TextFieldHolder descUploadSurvey;
    // List loads overlap (every return to the list starts one); only the latest started counts.
    qb::LatestLoad listLoads;
};
