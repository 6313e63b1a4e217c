/*
 * Builds a summary row from three labels made by one local helper, so they share a style, and
 * returns the two figures as they are shown, not as they were passed in.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/item_summary.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>

ItemSummary::ItemSummary(const QString& label, const QString& total, const QString& yearly, bool heading,
                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("itemSummary"));
    // Rows share one object name; this property tells them apart.
    setProperty("label", label);
    const TextStyle style = (heading ? headingSemi5 : regular5).copyWith(KitColor::darkText);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 4, 0, 4);
    const auto cell = [&](const QString& text, const char* name, Qt::Alignment align, int stretch) {
        auto* l = new KitLabel(text);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(align | Qt::AlignVCenter);
        style.applyTo(l);
        h->addWidget(l, stretch);
        return l;
    };
    cell(label, "summaryLabel", Qt::AlignLeft, 3);
    total_ = cell(total, "summaryTotal", Qt::AlignRight, 1);
    // The match is exact and covers the yearly figure alone: "NaN" becomes "0", and yearly() then
    // returns "0", while any other text, and the total, pass unchanged.
    yearly_ = cell(yearly == u"NaN" ? QStringLiteral("0") : yearly, "summaryYearly", Qt::AlignRight, 1);
}

QString ItemSummary::total() const {
    return total_->text();
}

QString ItemSummary::yearly() const {
    return yearly_->text();
}
