/*
 * Stacks a styled caption over a word-wrapping value label, which stays reachable through value_
 * and its object name.
 */
#include "infrastructure/component/molekul/profil/view/form_address.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

FormAddress::FormAddress(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    auto* caption = new KitLabel(label);
    regular5.copyWith(KitColor::grey).applyTo(caption);
    value_ = new KitLabel(value);
    value_->setObjectName(QStringLiteral("value"));
    value_->setWordWrap(true);
    // Keeps the line's height when the value is empty, so rows without data do not shrink.
    value_->setMinimumHeight(18);
    headingB4.applyTo(value_);
    l->addWidget(caption);
    l->addWidget(value_);
}
