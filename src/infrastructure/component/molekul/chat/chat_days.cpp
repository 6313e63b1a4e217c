#include "infrastructure/component/molekul/chat/chat_days.h"

#include <QLocale>
#include <QTime>

namespace {

// The number of `count` digits at `from`, or -1.
int digits(const QString& t, int from, int count) {
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

}  // namespace

QDate ChatDays::dayKey(const std::optional<QString>& createdAt, const QDateTime& now) {
    // Read by hand: the list keys every loaded message, and a format parser costs far more.
    if (createdAt && createdAt->size() >= 16) {
        const QString& t = *createdAt;
        const bool shaped = t[4] == u'-' && t[7] == u'-' && (t[10] == u'T' || t[10] == u' ') && t[13] == u':';
        const int hour = shaped ? digits(t, 11, 2) : -1, minute = shaped ? digits(t, 14, 2) : -1;
        const QDate date = shaped ? QDate(digits(t, 0, 4), digits(t, 5, 2), digits(t, 8, 2)) : QDate();
        if (date.isValid() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60) return date;
    }
    return now.toLocalTime().date();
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
