#pragma once
// The reply of the export calls: `data` is the URL of the exported file.
#include "datalayers/models/global/paged_list.h"

using ExportModelResponse = Envelope<QString>;
