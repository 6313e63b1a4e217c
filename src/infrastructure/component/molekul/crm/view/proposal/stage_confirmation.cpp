/*
 * Asks for a stage step's confirmation and supplies the small pieces the stage pages share around
 * it. A press on the step's button first closes the dialog through its route id and then runs the
 * caller's step; the page below stays open until `leavePage` is called with that page's own id.
 */
#include "infrastructure/component/molekul/crm/view/proposal/stage_confirmation.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "platform/navigator.h"

#include <memory>

namespace stageconfirm {

QString completedNote() {
    return QStringLiteral("Please make sure the detail is complated.");
}

int open(const Question& q, std::function<void()> onYes) {
    // The closures are built before the dialog has an id, so they share this cell, which is filled
    // once the dialog call returns; a plain int captured by value would stay 0.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = q.heading;
    o.centerTitleHeading = true;
    o.icon = QStringLiteral("assets/icons/ic_reviseCRM.svg");
    o.sizeicon = 150;
    o.title = q.question;
    o.desc = q.desc;
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    // The dialog's two roles are swapped here: its confirm side carries "Cancel" and its cancel
    // side the step's button, so the step hangs on `onCancel`.
    o.stringCancel = q.yes;
    o.onCancel = [route, onYes = std::move(onYes)] {
        // Closing the dialog destroys this closure: what it needs is taken out first.
        const std::function<void()> step = onYes;
        // The dialog goes by its own route: a showing snackbar must not take a back step.
        qb::Navigator::instance().popRoute(*route);
        if (step) step();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}

void leavePage(int page) {
    if (page) qb::Navigator::instance().popRoute(page);
}

QWidget* submitButton(bool active, std::function<void()> onPressed, const QString& objectName) {
    auto* button = new ElevatedVeltaroButton({.text = QStringLiteral("Submit"),
                                              .textStyle = headingSemi5,
                                              .textColor = KitColor::white,
                                              .backgroundColor = active ? KitColor::brandRed : KitColor::grey,
                                              .onPressed = active ? std::move(onPressed) : [] {},
                                              .shape = 6,
                                              .height = 42});
    button->setObjectName(objectName);
    if (active) button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Deletion is deferred so that a body whose own signal led to the redraw can finish its handler.
// It is hidden before it loses its parent, as a parentless widget is a window of its own. The
// caller's pointer is nulled, so a second call does nothing.
void dropBody(QWidget*& body) {
    if (!body) return;
    body->hide();
    body->setParent(nullptr);
    body->deleteLater();
    body = nullptr;
}

}  // namespace stageconfirm
