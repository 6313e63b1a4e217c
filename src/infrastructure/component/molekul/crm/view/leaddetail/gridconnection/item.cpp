/*
 * Stacks a caption over its value as two labels and reads both texts back from the labels, so no
 * second copy has to be kept in step.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/item.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

Item::Item(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("item"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 4, 0, 4);
    v->setSpacing(2);
    label_ = new KitLabel(label);
    label_->setObjectName(QStringLiteral("itemLabel"));
    regular5.copyWith(KitColor::darkText).applyTo(label_);
    value_ = new KitLabel(value);
    value_->setObjectName(QStringLiteral("itemValue"));
    // A long value breaks onto more lines instead of widening the card.
    value_->setWordWrap(true);
    // Lets the user select the value with the mouse to copy it.
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    headingSemi5.copyWith(KitColor::darkText).applyTo(value_);
    v->addWidget(label_);
    v->addWidget(value_);
}

QString Item::label() const {
    return label_->text();
}

QString Item::value() const {
    return value_->text();
}
