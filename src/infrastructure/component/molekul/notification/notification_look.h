#pragma once
// The read look of a notification: exactly "Read" is plain, anything else (also "read") is
// tinted red.
#include <QColor>
#include <QPixmap>
#include <QString>

#include <optional>

class NotificationLook {
public:
    static constexpr qreal kIconWidth = 18;
    static inline const QString kInfoIcon = QStringLiteral("assets/icons/ic_info.svg");

    static bool isRead(const std::optional<QString>& status) { return status == QStringLiteral("Read"); }
    static QColor background(const std::optional<QString>& status);
    // The info icon in its own colours when read, tinted red otherwise.
    static QPixmap icon(const std::optional<QString>& status, qreal dpr);
};
