#pragma once
// The open installation job, with its engineering report; emptied by each opening of a job.
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "datalayers/models/myjobs/myjobs_installation_detail_response.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/latest_load.h"
#include "platform/rx.h"
#include "platform/state_group.h"

struct MyjobsInstallationState : qb::Group<MyjobsInstallationState> {
    using Group::Group;

    qb::GroupRx<myjobs::DataInstallation> detailInstallation;
    // The last installation job load succeeded.
    qb::GroupRx<bool> isInstallationAvailable{false};
    // The job's report pictures, in the CRM's picture row so the one report view reads them.
    qb::GroupRxList<crm::lead_detail::Cover> proposedInstallation;
    // The job's report files, newest first.
    qb::GroupRxList<crm::lead_document::Datum> engineerReportFile;

    // ---- Free: each outlives an opening ----
    // The title of the next report picture (its description is the survey's upload notes): text
    // being typed, kept after an upload.
    TextFieldHolder titleUploadInstallation;
    // The "Engineer" tab's search field (it filters nothing).
    TextFieldHolder searchEngineer;
    // Only the latest document load of the open job fills `engineerReportFile`.
    qb::LatestLoad documentLoads;
};
