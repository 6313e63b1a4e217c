/*
 * Builds a placeholder page, a heading from the caller's options over a blank panel with fixed
 * text, and takes nothing from the controller to fill it.
 */
#include "infrastructure/component/molekul/crm/view/crm_stand_in_view.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/crm/controllers/crm_controller.h"

#include <QLabel>
#include <QVBoxLayout>

CrmStandInView::CrmStandInView(CrmController* controller, Options o, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(o.objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new QLabel(o.title);
    title->setObjectName(QStringLiteral("crmStandInTitle"));
    headingB1.copyWith(KitColor::darkText).applyTo(title);
    column->addWidget(title);
    // The stretch of 1 gives the blank panel the height left over, which keeps the title at the
    // top.
    column->addWidget(new ScreenBlank({.title = QStringLiteral("Not available yet"),
                                       .desc = QStringLiteral("This part of the CRM comes with a later version.")}),
                      1);
}
