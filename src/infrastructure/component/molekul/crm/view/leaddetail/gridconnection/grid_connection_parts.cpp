/*
 * Supplies the building blocks of the grid connection pages: layout helpers, styled buttons and
 * the delete question. The functions hold no state of their own. Widgets they create come back
 * without a parent, so the caller owns them until it puts them in a layout. What a button does is
 * either passed in as a callback or, for the back button, written to the host's gridPageIndex.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/crm/controllers/grid_connection_host.h"
#include "presentation/crm/controllers/grid_work.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "platform/navigator.h"

#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace gridparts {

void clearLayout(QLayout* layout) {
    QLayoutItem* item;
    // Taking an item moves the next one to position 0, so the index stays 0 until takeAt returns
    // null. An empty layout ends the loop at once.
    while ((item = layout->takeAt(0))) {
        // Removing the item does not remove its widget, which would stay visible in its parent.
        // deleteLater allows the layout to be cleared from a click on one of those widgets.
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
}

// The page must not have a layout yet, since Qt doesn't replace an existing one. The margins go on
// the inner column, so the scroll bar stays at the page's edge while the content is inset.
QVBoxLayout* scrollColumn(QWidget* page, QMargins margins) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the content take the width of the view; with the horizontal bar turned off, there is
    // no bar to reach content that is wider.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    column->setSpacing(12);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    return column;
}

QFrame* divider(int thickness) {
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("gridDivider"));
    line->setFixedHeight(thickness);
    // Qt reads eight hex digits as alpha first: 1F is 31 of 255, so this is black at about 12
    // percent.
    line->setStyleSheet(QStringLiteral("background:#1F000000;border:none"));
    return line;
}

QWidget* backToList(GridConnectionHost* controller, const char* objectName) {
    GridHostRef c = controller;
    auto* back = new OutlinedVeltaroButton({.text = QStringLiteral("Back"),
                                            .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                            .borderColor = KitColor::brandRed,
                                            .onPressed = [c] {
                                                if (!c) return;
                                                CrmGridState& g = c->gridConnections();
                                                // Last step of the handler, because the tab's
                                                // listener replaces the page that holds this button.
                                                // The tab deletes that page later, not at once, so
                                                // the click can finish.
                                                g.gridPageIndex.set(g.ticket(), 0);
                                            },
                                            .shape = 10,
                                            .width = 120,
                                            .height = 40});
    back->setObjectName(QString::fromLatin1(objectName));
    return back;
}

// The route number is shared with both handlers and filled in after the dialog opens, since they
// are created before it exists.
int deleteAlert(const QString& question, std::function<void()> onDelete, const QString& icon) {
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Alert");
    o.centerTitleHeading = true;
    o.icon = icon;
    o.sizeicon = 180;
    o.title = question;
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Delete");
    // Runs on "Delete": the callback first, then the close. onDelete must hold a function, as
    // calling an empty std::function throws and the dialog would not be closed.
    o.onCancel = [route, onDelete] {
        onDelete();
        qb::Navigator::instance().popRoute(*route);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}

// The callback is taken by value and moved into the button, which keeps it for as long as it needs
// it.
QWidget* addButton(const QString& text, std::function<void()> onPressed, qreal width, qreal height,
                   const char* objectName) {
    auto* b = new ElevatedVeltaroButton({.text = text,
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = KitColor::brandRed,
                                         .onPressed = std::move(onPressed),
                                         .shape = 10,
                                         .width = width,
                                         .height = height,
                                         .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                         .iconWidth = 20});
    b->setObjectName(QString::fromLatin1(objectName));
    return b;
}

}  // namespace gridparts
