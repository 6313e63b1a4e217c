/*
 * Opens two confirmation dialogs and returns the id of each one's route. In both, the kit's
 * confirm slot holds the harmless "Cancel" and its cancel slot holds the real action, so the
 * callbacks are wired the opposite way to their names. Either button closes the dialog by popping
 * its own route. The order differs: registering starts the action and then closes, while deleting
 * closes first and then starts the action.
 */
#include "infrastructure/component/molekul/users/view/userdetail/company_account_dialogs.h"

#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "platform/navigator.h"

#include <QVBoxLayout>

#include <memory>

namespace companydialogs {

// Returns 0, with no dialog opened, when the host is gone or there is nowhere to write the choice.
int openRegister(RegisterOptions o) {
    if (!o.host || !o.chosen) return 0;
    *o.chosen = QString();
    QList<DropdownItem> items;
    // A missing company or site name becomes an empty string, so every reference still gets an
    // entry.
    for (const auto& r : o.references)
        items.append({.value = r.company.value_or(QString()), .text = r.siteName.value_or(QString()), .style = o.entryStyle});
    // `chosen` is a raw pointer into the host, so the dropdown's callback checks this guarded
    // pointer before writing through it.
    QPointer<QObject> host = o.host;
    qb::Rx<QString>* chosen = o.chosen;
    auto* d = new DropdownVeltaro({.items = items,
                                   .value = QVariant(),
                                   .onChanged =
                                       [host, chosen](const QVariant& v) {
                                           if (host) *chosen = v.toString();
                                       },
                                   .hint = QStringLiteral("Select Customer Reference")});
    d->setObjectName(QStringLiteral("customerReferenceDropdown"));
    d->setFixedWidth(400);
    // The kit puts the buttons right under a custom body: room between them.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("customerReferenceBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 20);
    column->addWidget(d);
    // The id is known only after the dialog has opened, yet the buttons need it beforehand. They
    // share this integer, which starts at 0 and is filled in by the assignment below.
    auto route = std::make_shared<int>(0);
    auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End,
                                               {.titleHeading = QStringLiteral("Register System Data"),
                                                .onCloseTitleHeading = close,
                                                .column = body,
                                                .stringConfirm = QStringLiteral("Cancel"),
                                                .onConfirm = close,
                                                .stringCancel = QStringLiteral("Register"),
                                                .onCancel =
                                                    [close, run = std::move(o.onRegister)] {
                                                        // Closing frees this action: run from a copy.
                                                        const std::function<void()> action = run;
                                                        if (action) action();
                                                        close();
                                                    }});
    // Called after the dialog has been opened, as its buttons do not exist before that.
    DialogVeltaro::nameButtons(o.names);
    return *route;
}

int openDelete(DeleteOptions o) {
    auto route = std::make_shared<int>(0);
    auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    const QString question = QStringLiteral("Are you sure delete customer reference this account?");
    DialogVeltaro::Options d{.stringConfirm = QStringLiteral("Cancel"),
                             .onConfirm = close,
                             .stringCancel = QStringLiteral("Delete Customer Reference"),
                             .onCancel = [close, run = std::move(o.onDelete)] {
                                 // Closing frees this callback and what it captured, and here the
                                 // close comes first, so the action has to be a local copy to be
                                 // runnable afterwards.
                                 const std::function<void()> action = run;
                                 close();
                                 if (action) action();
                             }};
    (o.asTitle ? d.title : d.desc) = question;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, d);
    DialogVeltaro::nameButtons(o.names);
    return *route;
}

}  // namespace companydialogs
