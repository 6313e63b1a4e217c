/*
 * Shows one centred percentage under a heading and follows the record's depositMinValue. The
 * constructor builds the labels, then uses the same function for the first text and for each later
 * change.
 */
#include "infrastructure/component/molekul/crm/view/commisionreport/view/commission_report_content_offer_view.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

CommissionReportContentOfferView::CommissionReportContentOfferView(CrmController& host, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("CommissionReportContentOfferView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(8);
    // Equal stretches above and below keep the heading and value in the vertical middle.
    column->addStretch(1);
    auto* heading = new KitLabel(QStringLiteral("Project Minimum Deposit"));
    heading->setObjectName(QStringLiteral("projectMinimumDepositHeading"));
    heading->setAlignment(Qt::AlignCenter);
    headingB1.copyWith(KitColor::darkText).applyTo(heading);
    column->addWidget(heading);
    value_ = new KitLabel;
    value_->setObjectName(QStringLiteral("projectMinimumDepositValue"));
    value_->setAlignment(Qt::AlignCenter);
    regular1.copyWith(KitColor::darkText).applyTo(value_);
    column->addWidget(value_);
    column->addStretch(1);
    QPointer<CrmController> guard(&host);
    // A value of 30 reads "30%". Once the controller is gone the last text stays.
    const auto show = [this, guard] {
        if (guard) value_->setText(QString::number(guard->record().depositMinValue()) + u'%');
    };
    host.record().depositMinValue.listen(this, show);
    // Fills in the value already held; the listener above is there for later changes.
    show();
}
