/*
 * Builds the dialog around a filter value that lives with its owner. A press on an option button
 * only writes the filter; the listener set up in body() then restyles the buttons, so the
 * selection drawn follows the filter and not the press. show() wraps that body in the kit's dialog
 * and closes it through its route id. The title's close control only closes, while "Done" goes on
 * to run onDone.
 */
#include "infrastructure/component/organism/global/sort_by_status_dialog.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/navigator.h"
#include "platform/rx.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

KitButton::Look sortOptionLook(const sortbystatus::Option& o, bool chosen) {
    KitButton::Look l;
    l.background = KitColor::argb(chosen ? KitColor::darkText : KitColor::lightGrey);
    l.radius = 6;
    l.text = o.label;
    l.textStyle = TextStyle{14, QFont::DemiBold};
    l.textColor = KitColor::argb(chosen ? KitColor::white : KitColor::black);
    l.icon = o.icon;
    l.iconWidth = o.icon.isEmpty() ? 0 : 20;
    l.contentAlign = Qt::AlignLeft | Qt::AlignVCenter;
    return l;
}

}  // namespace

namespace sortbystatus {

QWidget* sortButton(const QString& objectName, std::function<void()> onClick) {
    auto* sort = new QToolButton;
    sort->setObjectName(objectName);
    sort->setAutoRaise(true);
    sort->setCursor(Qt::PointingHandCursor);
    sort->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_sort.svg"), 28, std::nullopt, 2.0)));
    sort->setIconSize(QSize(28, 28));
    // The button itself is the connection's context, so the stored callback goes away with it.
    QObject::connect(sort, &QToolButton::clicked, sort, [onClick = std::move(onClick)] {
        if (onClick) onClick();
    });
    // Returned without a parent: the caller has to place it in a layout or own it.
    return sort;
}

QWidget* body(QObject* owner, qb::Rx<QString>* filter, const QList<Option>& options, const QString& bodyName) {
    auto* box = new QWidget;
    box->setObjectName(bodyName);
    auto* column = new QVBoxLayout(box);
    // The kit's dialog sets its buttons right under the body: the gap keeps "Done" off the last
    // option.
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(10);
    // Without an owner or a filter the box stays empty, and the dialog can still be shown.
    if (!owner || !filter) return box;
    // The filter is a raw pointer that is valid only as long as its owner, so the lambdas below
    // check this guard before they touch it.
    QPointer<QObject> guard = owner;
    QList<KitButton*> buttons;
    for (const Option& o : options) {
        // Copied, because the button's callback outlives the reference to the option.
        const QString status = o.status;
        auto* b = new KitButton(sortOptionLook(o, false), [guard, filter, status] {
            if (guard) *filter = status;
        });
        b->setObjectName(o.objectName);
        b->setFixedSize(300, 40);
        b->setCursor(Qt::PointingHandCursor);
        column->addWidget(b, 0, Qt::AlignHCenter);
        buttons.append(b);
    }
    // Captures copies of both lists, which share their indexes. A filter that equals no option
    // leaves every button unselected, and options with the same status light up together.
    auto redraw = [guard, filter, buttons, options] {
        if (!guard) return;
        for (qsizetype i = 0; i < buttons.size(); ++i)
            buttons[i]->setLook(sortOptionLook(options[i], (*filter)() == options[i].status));
    };
    filter->listen(box, redraw);
    // The buttons were made unselected, so this call draws the selection the filter already holds.
    redraw();
    return box;
}

int show(QObject* owner, qb::Rx<QString>* filter, const QList<Option>& options, const QString& bodyName,
         const QString& doneName, std::function<void()> onDone) {
    // The callbacks are made before the dialog has a route id. They share this cell, which is
    // filled once the dialog is up; a plain int captured by value would stay 0.
    auto route = std::make_shared<int>(0);
    auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Sort by Status");
    o.onCloseTitleHeading = close;
    o.column = body(owner, filter, options, bodyName);
    o.stringCancel = QStringLiteral("Done");
    // "Done" takes the kit's cancel slot, so its label and its action must be set as a pair.
    o.onCancel = [close, onDone = std::move(onDone)] {
        close();
        if (onDone) onDone();
    };
    o.barrierDismissible = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    // The kit names its filled button generically; here it is this dialog's "Done".
    DialogVeltaro::nameButtons({.filled = doneName});
    return *route;
}

}  // namespace sortbystatus
