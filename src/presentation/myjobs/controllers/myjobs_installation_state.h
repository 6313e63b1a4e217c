#pragma once
// The open installation job.
#include "datalayers/models/myjobs/myjobs_installation_detail_response.h"
#include "platform/rx.h"

struct MyjobsInstallationState {
    qb::Rx<myjobs::DataInstallation> detailInstallation;
    // The last installation job load succeeded.
    qb::Rx<bool> isInstallationAvailable{false};
};
