/*
 * Shows what was requested, by whom and when, and what became of it. The record is turned into
 * bold and plain runs, these into a pattern with numbered places plus the list of texts to fill
 * in, and a label shows the two. Below the sentence an open request has buttons to reject or
 * approve, and others may have a picture of the outcome. Every change of the controller's
 * detailRequestRole rebuilds all of this below the fixed heading.
 */
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail_roles.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/users/controllers/users_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QVBoxLayout>

namespace {

// Unlike the list's name line this has no e-mail to fall back on: without a first name the result
// is empty.
QString requesterName(const users::RequestRole& r) {
    if (!r.user || !r.user->firstName) return QString();
    const auto& u = *r.user;
    if (!u.middleName) return *u.firstName + u' ' + u.lastName.value_or(QString());
    return *u.firstName + u' ' + *u.middleName + u' ' + u.lastName.value_or(QString());
}

}  // namespace

QString RequestRolesDetailRoles::timeText(const std::optional<QString>& at) {
    if (!at || at->isEmpty()) return QString();
    const auto t = qb::parseIsoDateTime(at->toStdString(), true);
    // A text that is no readable time is shown as it came.
    if (!t) return *at;
    const QDateTime utc = t->toUTC();
    // Qt's "hh" without "AP" is the 24-hour clock: the 12-hour hour is computed.
    const int hour = utc.time().hour() % 12 == 0 ? 12 : utc.time().hour() % 12;
    return utc.toString(QStringLiteral("dd/MM/yyyy, ")) + QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')) +
           utc.toString(QStringLiteral(":mm."));
}

QList<RequestRolesDetailRoles::Run> RequestRolesDetailRoles::sentence(const users::RequestRole& r) {
    const QString role = r.role ? r.role->name.value_or(QString()) : QString();
    // The flag of a run says whether it is bold. The blanks between runs are part of their texts,
    // as nothing is added when they are joined.
    QList<Run> runs{{requesterName(r), true},
                    {QStringLiteral(" has been requesting role as "), false},
                    {role + u' ', true},
                    {timeText(r.createdAt), false}};
    // An answered request gets a second paragraph: for "Approved" a blank line, then "Approved "
    // in bold and "at " with the time of the last update.
    if (r.status != QStringLiteral("Open")) {
        runs.append({QStringLiteral("\n\n"), false});
        runs.append({r.status.value_or(QString()) + u' ', true});
        runs.append({QStringLiteral("at ") + timeText(r.updatedAt), false});
    }
    return runs;
}

// Keeps the texts out of the pattern, which holds only their numbers, so that escaping can treat
// the texts and leave the tags alone. A bold "Ana" followed by a plain " asks", an empty line and
// "now" gives a bold %1, then %2, two breaks and %3, with the three texts in parts.
QString RequestRolesDetailRoles::richPattern(const QList<Run>& runs, QStringList& parts) {
    // Without pre-wrap, rich text would merge neighbouring blanks, such as those where two runs
    // meet.
    QString pattern = QStringLiteral("<span style=\"white-space: pre-wrap;\">");
    for (const Run& run : runs) {
        QString piece;
        const QStringList lines = run.text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) piece += QStringLiteral("<br>");
            // An empty line has its break already and needs no number; parts holds no empty texts.
            if (lines.at(i).isEmpty()) continue;
            parts.append(lines.at(i));
            piece += u'%' + QString::number(parts.size());
        }
        pattern += run.bold ? QStringLiteral("<b>") + piece + QStringLiteral("</b>") : piece;
    }
    return pattern + QStringLiteral("</span>");
}

QString RequestRolesDetailRoles::richText(const QList<Run>& runs) {
    QStringList parts;
    const QString pattern = richPattern(runs, parts);
    return KitText::escaped(pattern, parts);
}

QString RequestRolesDetailRoles::pictureFor(const std::optional<QString>& status) {
    // "Open" has buttons instead of a picture and "Canceled" has neither. Any status not named
    // here, a missing one included, gets the rejected picture.
    if (status == QStringLiteral("Open") || status == QStringLiteral("Canceled")) return QString();
    if (status == QStringLiteral("Approved")) return QStringLiteral("assets/icons/ic_approved_roles.svg");
    return QStringLiteral("assets/icons/ic_rejected_roles.svg");
}

// Static so that the "Activity" block can use it too. The caller's column takes both the heading
// and the line.
void RequestRolesDetailRoles::addHeading(QVBoxLayout* column, const QString& text, const char* objectName) {
    auto* heading = new KitLabel(text);
    heading->setObjectName(QLatin1String(objectName));
    headingB2.copyWith(KitColor::darkText).applyTo(heading);
    column->addWidget(heading);
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(KitColor::argb(KitColor::lightGrey).name()));
    column->addWidget(line);
}

RequestRolesDetailRoles::RequestRolesDetailRoles(UsersController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("RequestRolesDetailRoles"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    addHeading(column, QStringLiteral("Role Approval"), "roleApprovalHeading");
    // The changing part has a layout of its own, so a rebuild can empty it and leave the heading
    // alone.
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(16);
    column->addLayout(body_);
    column->addStretch();
    if (controller) controller->detailRequestRole.listen(this, [this] { rebuild(); });
    rebuild();
}

void RequestRolesDetailRoles::rebuild() {
    // takeAt passes the item to the caller, so it is deleted here. Its widget goes later, because
    // a press on one of the buttons may lead to this rebuild while the button's handler is still
    // running.
    while (QLayoutItem* item = body_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    UsersController* c = controller_;
    if (!c) return;
    const users::RequestRole& r = c->detailRequestRole();
    QStringList parts;
    const QString pattern = richPattern(sentence(r), parts);
    auto* text = new RichLabel(pattern, parts);
    text->setObjectName(QStringLiteral("roleApprovalSentence"));
    text->setWordWrap(true);
    regular4.copyWith(KitColor::darkText).applyTo(text);
    body_->addWidget(text);

    if (r.status == QStringLiteral("Open")) {
        // The handlers keep a guarded pointer and copies of the ids, because r and c are good only
        // during this call.
        QPointer<UsersController> guard(c);
        // The ids of the request on screen; the controller sends only while it is the open one.
        const QString userId = r.userId.value_or(QString());
        const QString roleId = r.roleId.value_or(QString());
        auto button = [](const QString& label, QRgb colour, const char* name, std::function<void()> onPressed) {
            auto* b = new ElevatedVeltaroButton({.text = label,
                                                 .textStyle = headingSemi5,
                                                 .textColor = KitColor::white,
                                                 .backgroundColor = colour,
                                                 .onPressed = std::move(onPressed),
                                                 .width = 100,
                                                 .height = 40});
            b->setObjectName(QLatin1String(name));
            return b;
        };
        auto* buttons = new QWidget;
        buttons->setObjectName(QStringLiteral("roleApprovalButtons"));
        auto* row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        // Stretches before, between and after the two buttons spread them evenly over the width.
        row->addStretch();
        row->addWidget(button(QStringLiteral("Reject"), KitColor::brandRed, "requestRolesReject", [guard, userId, roleId] {
            if (guard) guard->fetchUserRequestConfirmationRejected(userId, roleId);
        }));
        row->addStretch();
        row->addWidget(button(QStringLiteral("Approve"), KitColor::successGreen, "requestRolesApprove", [guard, userId, roleId] {
            if (guard) guard->fetchUserRequestConfirmationApproved(userId, roleId);
        }));
        row->addStretch();
        body_->addWidget(buttons);
        return;
    }
    const QString picture = pictureFor(r.status);
    // Only "Canceled" ends here, since "Open" has returned above.
    if (picture.isEmpty()) return;
    auto* p = new KitLabel;
    p->setObjectName(QStringLiteral("roleApprovalPicture"));
    // Keeps the path readable on the widget, as a pixmap does not tell which file it came from.
    p->setProperty("asset", picture);
    p->setPixmap(Assets::svg(picture, 60, std::nullopt, 2.0));
    body_->addWidget(p, 0, Qt::AlignRight | Qt::AlignTop);
}
