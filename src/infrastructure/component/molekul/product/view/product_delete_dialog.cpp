/*
 * Builds the body of a delete question and opens it through DialogVeltaro, wiring both answers to
 * close the dialog by its route id. The id is known only once the dialog is open, so the two
 * actions share a number that is filled in last.
 */
#include "infrastructure/component/molekul/product/view/product_delete_dialog.h"

#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/navigator.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace ProductDeleteDialog {

int show(const QString& title, const QString& name, std::function<void()> onDelete) {
    // Starts at 0 and is set from the result of confirmationDialog(). The actions read it when
    // pressed, so they must share the number and not copy its value.
    auto route = std::make_shared<int>(0);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("deleteDialogBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(8);
    auto* nameLabel = new KitLabel(name);
    nameLabel->setObjectName(QStringLiteral("deleteDialogName"));
    // The name is record data: as plain text, "<b>A</b>" is shown letter for letter and not as
    // markup.
    nameLabel->setTextFormat(Qt::PlainText);
    headingSemi2.copyWith(KitColor::darkText).applyTo(nameLabel);
    nameLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(nameLabel);
    auto* text = new KitLabel(QStringLiteral("Once you delete it, you\u2019re not be able to taking it back."));
    text->setObjectName(QStringLiteral("deleteDialogText"));
    regular4.copyWith(KitColor::darkText).applyTo(text);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);

    DialogVeltaro::Options o;
    o.titleHeading = title;
    o.column = body;
    o.radius = 5;
    o.stringConfirm = QStringLiteral("Yes, delete it");
    // The dialog is closed before the delete starts, so a slow delete doesn't hold it open. An
    // empty `onDelete` just closes it.
    o.onConfirm = [route, onDelete = std::move(onDelete)] {
        // Closing the dialog may free this action; the delete runs from a copy.
        const std::function<void()> run = onDelete;
        qb::Navigator::instance().popRoute(*route);
        if (run) run();
    };
    o.stringCancel = QStringLiteral("Nope, don\u2019t delete it");
    o.onCancel = [route] { qb::Navigator::instance().popRoute(*route); };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}

}  // namespace ProductDeleteDialog
