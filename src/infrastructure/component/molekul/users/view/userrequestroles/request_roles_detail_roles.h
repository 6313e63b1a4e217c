#pragma once
// The "Role Approval" block of a role request's page: the sentence of who asked for which role
// and when (and, once decided, how and when), then "Reject" and "Approve" for an open request or
// the picture of the decision.
#include "datalayers/models/users/user_detail_request_roles_response_model.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class UsersController;

class RequestRolesDetailRoles : public QWidget {
    Q_OBJECT
public:
    struct Run {
        QString text;
        bool bold = false;
        bool operator==(const Run&) const = default;
    };

    explicit RequestRolesDetailRoles(UsersController* controller, QWidget* parent = nullptr);

    // The sentence's runs: name, " has been requesting role as ", role and a blank, the filing
    // time; for a request that is not open also "\n\n", its status and a blank, "at " and the
    // time of the decision.
    static QList<Run> sentence(const users::RequestRole& request);
    // The runs as a rich label's pattern: bold runs in <b>, line breaks kept, every line of a
    // run's text one of `parts` (appended), so each is shown as typed.
    static QString richPattern(const QList<Run>& runs, QStringList& parts);
    // The rich text that pattern gives, every text escaped.
    static QString richText(const QList<Run>& runs);
    // "dd/MM/yyyy, hh:mm." on the 12-hour clock (01 to 12, no AM/PM); empty for no time, and an
    // unreadable text as it came.
    static QString timeText(const std::optional<QString>& at);
    // The picture of a decided request: "Approved" its own, "Canceled" none, any other status the
    // rejected one; empty for "Open", which shows the buttons.
    static QString pictureFor(const std::optional<QString>& status);
    // A block heading (18, bold) over a divider, the way the page's cards begin.
    static void addHeading(QVBoxLayout* column, const QString& text, const char* objectName);

private:
    void rebuild();
    QPointer<UsersController> controller_;
    QVBoxLayout* body_ = nullptr;
};
