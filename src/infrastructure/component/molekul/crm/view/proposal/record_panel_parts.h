#pragma once
// What every record panel (the CRM's record panel, the survey job panel) shows the same way: a
// server time stamp as a day, an address on one line, the power and bill figures and the chat
// link's arguments.
#include "infrastructure/component/extentions/date_format.h"
#include "presentation/crm/controllers/crm_number_text.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QToolButton;

namespace recordpanel {

// The header band's white chat icon; without `open` (no chat room) dimmed and inert.
QToolButton* chatButton(const QString& objectName, std::function<void()> open);

// "dd/MM/yyyy" of a stamp with a zone on its UTC clock, of one without as written; never moved to
// the workstation's zone. Empty for a missing stamp or one that holds no date.
inline QString dayOf(const std::optional<QString>& stamp) {
    return stamp ? FormatTimeString::asSent(*stamp, QStringLiteral("dd/MM/yyyy")) : QString();
}

// Every line break of an address as one blank.
inline QString oneLine(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
}

// "5.500 kVA - Rp. 1.500.000"; a figure that is missing or no number is left empty.
inline QString powerText(const std::optional<QString>& electricalUse, const std::optional<QString>& monthlyBill) {
    return crmnumber::grouped(electricalUse) + QStringLiteral(" kVA - Rp. ") + crmnumber::grouped(monthlyBill);
}

// The "/chat" arguments that open a record's chat room.
inline QVariantMap chatArguments(const std::optional<QString>& projectId, const std::optional<QString>& roomId) {
    return QVariantMap{{QStringLiteral("isNotif"), QStringLiteral("Find Chat")},
                       {QStringLiteral("idProject"), projectId.value_or(QString())},
                       {QStringLiteral("idChat"), roomId.value_or(QString())}};
}

}  // namespace recordpanel
