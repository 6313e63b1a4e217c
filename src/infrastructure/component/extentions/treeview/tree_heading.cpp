/*
 * Builds a title and two buttons into a row and hands back the bare layout. It knows nothing of
 * the tree: each callback is moved into its button, and changing the open state and redrawing are
 * left to those callbacks.
 */
#include "infrastructure/component/extentions/treeview/tree_heading.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// Gives both buttons one look. The button is returned without a parent, so the caller must put it
// in a layout. The object name lets a button be found apart from its visible text.
ElevatedVeltaroButton* treeButton(const QString& text, const char* objectName, std::function<void()> onPressed) {
    auto* b = new ElevatedVeltaroButton({.text = text,
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = KitColor::darkText,
                                         .onPressed = std::move(onPressed),
                                         .shape = 6,
                                         .width = 130,
                                         .height = 40});
    b->setObjectName(QLatin1String(objectName));
    return b;
}
}  // namespace

QHBoxLayout* treeHeading(std::function<void()> collapseAll, std::function<void()> expandAll) {
    // The layout has no parent, so the caller owns it until it is set on a widget or added to
    // another layout. The title and buttons get their parent widget only then.
    auto* heading = new QHBoxLayout;
    auto* title = new KitLabel(QStringLiteral("Network Tree"));
    title->setObjectName(QStringLiteral("networkTreeTitle"));
    headingB2.copyWith(KitColor::darkText).applyTo(title);
    heading->addWidget(title);
    // The stretch takes all spare width, which keeps the title at the left and pushes the buttons
    // to the right edge.
    heading->addStretch();
    heading->addWidget(treeButton(QStringLiteral("Collapse All"), "collapseAllButton", std::move(collapseAll)));
    heading->addSpacing(12);
    heading->addWidget(treeButton(QStringLiteral("Expand All"), "expandAllButton", std::move(expandAll)));
    return heading;
}
