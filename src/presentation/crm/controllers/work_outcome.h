#pragma once
// What a write of the shared survey and grid work tells its caller.
#include <QString>

namespace surveywork {

// Whether the server took a write (`status` true), with the reply's `message` when one came.
struct Outcome {
    bool taken = false;
    QString message;
};

}  // namespace surveywork
