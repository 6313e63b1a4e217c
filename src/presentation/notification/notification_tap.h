#pragma once
// What a tapped notification does, on the page and in the app-bar popup: mark it read and, for
// the three job and contact titles, open the page it is about.
#include "datalayers/models/notification/user_notification_response_model.h"

#include <QVariantMap>

#include <functional>
#include <optional>

class NotificationHolder;

struct NotificationLink {
    QString route;
    QVariantMap arguments;
    bool operator==(const NotificationLink&) const = default;
};

class NotificationTap {
public:
    enum class From { Page, Popup };

    // The deep link of the exact title; nothing for other titles and for "Add Contact" without an
    // e-mail address in the body. `extra` is the decoded `data`.
    static std::optional<NotificationLink> link(const notification::DataElement& n, const QVariantMap& extra);
    // The first e-mail address in `body`, or the empty text.
    static QString firstEmail(const QString& body);
    // Decodes `data`; nothing when it is missing or no JSON. JSON that is no object gives an
    // empty map.
    static std::optional<QVariantMap> decodeData(const std::optional<QString>& data);
    static bool isLinkTitle(const std::optional<QString>& title);

    // The tap steps. A notification whose `data` is no JSON changes nothing. Returns whether the
    // read mark was started. A tap in the popup that starts the stack again at a fresh home page
    // hands the read mark to `successor` (that page's holder), so the refresh once the mark is
    // answered reaches the badge that is shown, not the closed one.
    static bool run(NotificationHolder* holder, const notification::DataElement& n, From from,
                    const std::function<NotificationHolder*()>& successor = {});
};
