/*
 * Turns a tapped notification into a read mark and, for certain titles, a page to open. `run`
 * decodes the data, builds the link from title, body and decoded map, restarts the stack for a
 * popup tap if needed, starts the mark and navigates last. Mark and link are independent: either
 * can happen without the other.
 */
#include "presentation/notification/notification_tap.h"

#include "platform/navigator.h"
#include "presentation/notification/controllers/notification_holder.h"

#include <QRegularExpression>

namespace {
const QString kSurveyJob = QStringLiteral("Survey Job");
const QString kEngineerJob = QStringLiteral("Engineer Job");
const QString kAddContact = QStringLiteral("Add Contact");

QVariant toVariant(const qb::Json& j) {
    if (j.is_string()) return QString::fromStdString(j.get<std::string>());
    if (j.is_number_integer()) return QVariant::fromValue(j.get<qint64>());
    if (j.is_number_unsigned()) return QVariant::fromValue(j.get<quint64>());
    if (j.is_number_float()) return j.get<double>();
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_null()) return QVariant();
    // Arrays and nested objects are kept as their JSON text.
    return QString::fromStdString(j.dump());
}
}  // namespace

QString NotificationTap::firstEmail(const QString& body) {
    static const QRegularExpression pattern(QStringLiteral(R"(\b[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}\b)"));
    const auto m = pattern.match(body);
    return m.hasMatch() ? m.captured(0) : QString();
}

std::optional<QVariantMap> NotificationTap::decodeData(const std::optional<QString>& data) {
    if (!data) return std::nullopt;
    const QByteArray bytes = data->toUtf8();
    // The last argument turns exceptions off, so bad input comes back as a discarded value.
    const qb::Json j = qb::Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    QVariantMap out;
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) out.insert(QString::fromStdString(it.key()), toVariant(it.value()));
    return out;
}

// Looks at the title alone, so "Add Contact" counts even when `link` finds no address and returns
// nothing.
bool NotificationTap::isLinkTitle(const std::optional<QString>& title) {
    return title == kSurveyJob || title == kEngineerJob || title == kAddContact;
}

std::optional<NotificationLink> NotificationTap::link(const notification::DataElement& n, const QVariantMap& extra) {
    if (n.title == kSurveyJob || n.title == kEngineerJob) {
        const QString kind = n.title == kSurveyJob ? QStringLiteral("Survey Jobs") : QStringLiteral("Engineer Jobs");
        // "Survey Job" with data {"additional_id": 7} opens "/myjobs" with `isNotif` "Survey Jobs"
        // and `leadId` 7. Without that key `leadId` is an invalid QVariant and the link is still
        // made.
        return NotificationLink{QStringLiteral("/myjobs"),
                                {{QStringLiteral("isNotif"), kind}, {QStringLiteral("leadId"), extra.value("additional_id")}}};
    }
    if (n.title == kAddContact) {
        const QString email = firstEmail(n.body.value_or(QString()));
        if (email.isEmpty()) return std::nullopt;
        return NotificationLink{QStringLiteral("/contact"),
                                {{QStringLiteral("isNotif"), kAddContact}, {QStringLiteral("email"), email}}};
    }
    return std::nullopt;
}

bool NotificationTap::run(NotificationHolder* holder, const notification::DataElement& n, From from,
                          const std::function<NotificationHolder*()>& successor) {
    if (!holder) return false;
    // Emptied before any early return, so no id of an earlier tap is left to be sent.
    holder->readIds.clear();
    const auto extra = decodeData(n.data);
    if (!extra) return false;
    const auto target = link(n, *extra);
    auto& nav = qb::Navigator::instance();
    // From the popup the stack starts again at a fresh home page, so going back lands there.
    if (from == From::Popup && isLinkTitle(n.title)) {
        nav.offAllNamed(QStringLiteral("/home"));
        if (successor) {
            if (NotificationHolder* next = successor()) holder = next;
            // `holder` may now be another object, whose own ids must be emptied too.
            holder->readIds.clear();
        }
    }
    bool marked = false;
    // Without an id there is nothing the server could mark.
    if (n.id) {
        holder->readIds.append(*n.id);
        // Not awaited: navigation goes on without the server's answer, and the returned flag says
        // only that the mark was started.
        holder->isReadNotification();
        marked = true;
    }
    if (target) nav.toNamed(target->route, target->arguments);
    return marked;
}
