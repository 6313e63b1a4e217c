/*
 * Reads the user's notifications and marks chosen ones as read, building a new frame with
 * alertOnException set for each call.
 */
#include "datalayers/service/remote/notification_service.h"

using qb::Request;

qb::CallFrame NotificationService::frame() const {
    return qb::CallFrame(urlApps, qb::CallPolicy{.alertOnException = true});
}

QCoro::Task<std::optional<notification::UserNotificationResponseModel>> NotificationService::fetchNotification(
    const QString& status) const {
    return frame().call<notification::UserNotificationResponseModel>(
        Request::get(QStringLiteral("notification/user_notification"), {{"q_status", status}}));
}

QCoro::Task<std::optional<GlobalResponse>> NotificationService::isReadNotification(const QStringList& ids) const {
    // The ids go out as JSON strings: "4" and "9" give {"ids":["4","9"]}. An empty list still
    // sends a request, with an empty array.
    qb::Json list = qb::Json::array();
    for (const auto& id : ids) list.push_back(id.toStdString());
    return frame().call<GlobalResponse>(
        Request::putJson(QStringLiteral("notification/user_notification/update_by_id"), qb::Json{{"ids", list}}));
}
