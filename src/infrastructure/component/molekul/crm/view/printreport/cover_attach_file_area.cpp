/*
 * Stacks the "Attach File" heading over the frame that `attachPictureFrame` builds for the
 * controller, and returns both as one widget without a parent. The caller has to place it in a
 * dialog or layout that takes ownership.
 */
#include "infrastructure/component/molekul/crm/view/printreport/cover_attach_file_area.h"

#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/attach_picture_frame.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget* coverAttachFileArea(CrmController& controller) {
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("coverAttachFileArea"));
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(20, 0, 20, 0);
    v->setSpacing(0);
    auto* heading = new KitLabel(QStringLiteral("Attach File"));
    heading->setObjectName(QStringLiteral("attachFileHeading"));
    headingSemi3.copyWith(KitColor::darkText).applyTo(heading);
    v->addWidget(heading);
    v->addSpacing(8);
    DashedFrame* frame = attachPictureFrame(&controller, QSize(200, 200));
    frame->setObjectName(QStringLiteral("coverAttachFrame"));
    // Together with the side margins of 20 this keeps the whole area at least 440 wide, even
    // though the size passed for the picture is only 200 by 200.
    frame->setMinimumWidth(400);
    v->addWidget(frame);
    v->addSpacing(10);
    return area;
}
