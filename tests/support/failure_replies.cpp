/*
 * Lists named replies that pair an awkward status or body with whether a service should still
 * decode it.
 */
#include "failure_replies.h"

QList<FailureReply> failureReplies() {
    using qb::Json;
    ScriptedReply html;
    html.body = "<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1></body></html>";
    html.contentType = "text/html";
    // The 405 and 500 bodies say `status` true, so a service that goes by the body alone would
    // take them for successes.
    return {
        {"401 without status", ScriptedReply::json(Json{{"message", "Unauthenticated."}}, 401), true},
        {"404 with status false", ScriptedReply::json(Json{{"status", false}, {"message", "Data not found"}}, 404), true},
        {"405", ScriptedReply::json(Json{{"status", true}, {"message", "Method Not Allowed"}}, 405), false},
        {"422", ScriptedReply::json(Json{{"status", false}, {"message", "The given data was invalid."}}, 422), false},
        {"500", ScriptedReply::json(Json{{"status", true}, {"message", "Server Error"}}, 500), false},
        {"200 HTML", html, false},
        {"200 JSON array", ScriptedReply::json(Json::array({Json{{"status", true}}})), false},
    };
}
