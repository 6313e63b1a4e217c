#include "infrastructure/component/molekul/chat/chat_days.h"

#include <QLocale>
#include <QTime>

QDate ChatDays::dayKey(const std::optional<QString>& createdAt, const QDateTime& now) {
    const QDate today = now.toLocalTime().date();
    if (!createdAt || createdAt->size() < 16) return today;
    const QString& t = *createdAt;
    if (t[10] != u'T' && t[10] != u' ') return today;
    const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(t.mid(11, 5), QStringLiteral("HH:mm"));
    return date.isValid() && time.isValid() ? date : today;
}

bool ChatDays::isToday(QDate date, const QDateTime& now) {
    return date == now.toLocalTime().date();
}

QString ChatDays::dayLabel(QDate key, const QDateTime& now) {
    const QDateTime local = now.toLocalTime();
    if (isToday(key, local)) return QStringLiteral("Today");
    // Whole days from the key's midnight to now, truncated toward zero.
    const qint64 days = QDateTime(key, QTime(0, 0)).msecsTo(local) / (24LL * 3600 * 1000);
    if (days == 1 && key.day() != local.date().day()) return QStringLiteral("Yesterday");
    if (days >= 7) return QStringLiteral("%1/%2/%3").arg(key.day()).arg(key.month()).arg(key.year());
    return QLocale(QLocale::English).dayName(key.dayOfWeek(), QLocale::LongFormat);
}
