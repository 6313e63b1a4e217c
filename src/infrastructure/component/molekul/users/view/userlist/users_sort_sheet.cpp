/*
 * Lets the user choose the direction and the field of the list's order, and shows the choice as a
 * chip. Dialog and chip keep no copy of the choice: they read it from the controller's orderType
 * and orderBy and redraw when either changes. A click in the dialog only writes one of these
 * fields; the fetch waits for "Done", which also raises isSortApplied, the flag by which the list
 * view shows the chip. Closing the chip clears all three and fetches again.
 */
#include "infrastructure/component/molekul/users/view/userlist/users_sort_sheet.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "platform/navigator.h"
#include "presentation/users/controllers/users_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// One field to order by: its text on screen, the value written to orderBy, and the object name of
// its radio button.
struct OrderField {
    const char* label;
    const char* value;
    const char* objectName;
};
// The dialog lists the fields in this order, and the chip finds its label here by value. A new
// entry therefore appears in both without further code.
constexpr OrderField kFields[] = {{"Status", "status", "usersSortStatus"},
                                  {"Date Created", "created_at", "usersSortDateCreated"},
                                  {"Last Login", "last_login", "usersSortLastLogin"}};

// The chosen direction has red text and border, the other one grey.
KitButton::Look directionLook(const QString& text, bool on) {
    KitButton::Look l;
    l.text = text;
    l.textStyle = headingSemi5;
    l.textColor = KitColor::argb(on ? KitColor::brandRed : KitColor::grey);
    l.border = KitColor::argb(on ? KitColor::brandRed : KitColor::grey);
    l.radius = 6;
    return l;
}

QIcon radioIcon(bool on) {
    return QIcon(Assets::svg(on ? QStringLiteral("assets/icons/ic_radioon.svg") : QStringLiteral("assets/icons/ic_radiooff.svg"),
                             20, std::nullopt, 2.0));
}

void reload(QPointer<UsersController> c) {
    if (c) c->fetchListUsers();
}

}  // namespace

QWidget* buildUsersSortBody(UsersController* controller) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("usersSortBody"));
    body->setMinimumWidth(360);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QPointer<UsersController> c = controller;
    // Without a controller the body stays an empty widget, so the dialog can still open.
    if (!c) return body;

    auto* directions = new QHBoxLayout;
    directions->setSpacing(10);
    auto* asc = new KitButton(directionLook(QStringLiteral("Ascending"), false), [c] {
        if (c) c->orderType = QStringLiteral("asc");
    });
    asc->setObjectName(QStringLiteral("usersSortAscending"));
    auto* desc = new KitButton(directionLook(QStringLiteral("Descending"), false), [c] {
        if (c) c->orderType = QStringLiteral("desc");
    });
    desc->setObjectName(QStringLiteral("usersSortDescending"));
    for (KitButton* b : {asc, desc}) {
        b->setFixedHeight(36);
        b->setCursor(Qt::PointingHandCursor);
        directions->addWidget(b, 1);
    }
    column->addLayout(directions);

    QList<QToolButton*> radios;
    for (const OrderField& f : kFields) {
        auto* row = new QHBoxLayout;
        auto* label = new KitLabel(QString::fromLatin1(f.label));
        regular4.copyWith(KitColor::darkText).applyTo(label);
        row->addWidget(label, 1);
        auto* radio = new QToolButton;
        radio->setObjectName(QString::fromLatin1(f.objectName));
        radio->setAutoRaise(true);
        radio->setCursor(Qt::PointingHandCursor);
        radio->setIconSize(QSize(20, 20));
        const QString value = QString::fromLatin1(f.value);
        // The value is captured as a copy because the handler runs long after this pass of the
        // loop.
        QObject::connect(radio, &QToolButton::clicked, body, [c, value] {
            if (c) c->orderBy = value;
        });
        row->addWidget(radio);
        column->addLayout(row);
        radios.append(radio);
    }

    // Captures by copy, as it is called long after this function has returned. The raw button
    // pointers hold because the buttons become children of body through its layout, and body is
    // also the context of the listeners. A click does not touch the icons itself: it writes the
    // field, and the change leads here.
    auto redraw = [=] {
        if (!c) return;
        asc->setLook(directionLook(QStringLiteral("Ascending"), c->orderType() == u"asc"));
        desc->setLook(directionLook(QStringLiteral("Descending"), c->orderType() == u"desc"));
        for (int i = 0; i < radios.size(); ++i) {
            // Radio i belongs to field i, since the loop above appended them in the order of
            // kFields.
            const bool on = c->orderBy() == QLatin1String(kFields[i].value);
            radios[i]->setIcon(radioIcon(on));
            radios[i]->setChecked(on);
        }
    };
    c->orderType.listen(body, redraw);
    c->orderBy.listen(body, redraw);
    redraw();
    return body;
}

int showUsersSortSheet(UsersController* controller) {
    // The callbacks are made before the dialog has a route id. They share this int, which is
    // filled when confirmationDialog returns and read only on a click.
    auto route = std::make_shared<int>(0);
    QPointer<UsersController> c = controller;
    auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Sort and Filter");
    // Closing from the heading only pops the route: it neither raises isSortApplied nor fetches.
    o.onCloseTitleHeading = close;
    o.column = buildUsersSortBody(controller);
    o.stringCancel = QStringLiteral("Done");
    o.onCancel = [close, c] {
        close();
        // The order fields were already written by the clicks in the body, so only the flag and
        // the fetch remain.
        if (!c) return;
        c->isSortApplied = true;
        reload(c);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}

QString UsersSortChip::textFor(const QString& orderType, const QString& orderBy) {
    // Any type other than "asc" reads as descending: "asc" with "created_at" gives "Ascending /
    // Date Created", "desc" with "last_login" gives "Descending / Last Login".
    QString text = orderType == u"asc" ? QStringLiteral("Ascending / ") : QStringLiteral("Descending / ");
    for (const OrderField& f : kFields)
        if (orderBy == QLatin1String(f.value)) text += QString::fromLatin1(f.label);
    return text;
}

// The close handler is handed to the base class before this object is complete, so it captures the
// controller and not this.
UsersSortChip::UsersSortChip(UsersController* controller, QWidget* parent)
    : SortChip(QStringLiteral("usersSortChip"),
               // The page stays: the list reloads the page it shows, unordered.
               [c = QPointer<UsersController>(controller)] {
                   if (!c) return;
                   c->orderType = QString();
                   c->orderBy = QString();
                   // This makes the list view drop the chip. The handler can go on to reload
                   // because the view deletes it later, not at once.
                   c->isSortApplied = false;
                   reload(c);
               },
               parent) {
    QPointer<UsersController> c = controller;
    auto redraw = [this, c] {
        if (c) setText(textFor(c->orderType(), c->orderBy()));
    };
    // The chip is the listeners' context, so they end with it and the captured this stays valid.
    if (c) {
        c->orderType.listen(this, redraw);
        c->orderBy.listen(this, redraw);
    }
    redraw();
}
