#pragma once
// Replies a service must survive: in-range error bodies it decodes, and statuses and bodies that
// give nothing. Shared by the service tests.
#include "fake_backend.h"

#include <QList>

struct FailureReply {
    const char* name;
    ScriptedReply reply;
    // An in-range status with a JSON object: decoded like a success.
    bool decoded;
};

// 401 without `status`, 404 with `status` false, 405, 422 and 500 with JSON bodies, a 200 HTML
// page and a 200 JSON array.
QList<FailureReply> failureReplies();
