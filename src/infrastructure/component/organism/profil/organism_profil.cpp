/*
 * Sets the personal-data card and the tab card side by side, each wrapped by panel() in a
 * borderless CardVeltaro. Their widths come from the row's stretch factors, and resizeEvent()
 * adjusts the first one as the window grows or shrinks.
 */
#include "infrastructure/component/organism/profil/organism_profil.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/molekul/profil/card_content_profil.h"
#include "infrastructure/component/molekul/profil/card_detail_profil.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
QWidget* panel(QWidget* child, QMargins inner) {
    auto* host = new QWidget;
    auto* l = new QVBoxLayout(host);
    l->setContentsMargins(inner);
    l->addWidget(child);
    return new CardVeltaro({.child = host, .border = false});
}
}  // namespace

OrganismProfil::OrganismProfil(ProfileController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrganismProfil"));
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(20, 20, 20, 20);
    row_->setSpacing(12);
    auto* detail = panel(new CardDetailProfil(controller), QMargins(25, 10, 25, 10));
    detail->setObjectName(QStringLiteral("detailPanel"));
    auto* content = panel(new CardContentProfil(controller), QMargins(25, 10, 25, 10));
    content->setObjectName(QStringLiteral("contentPanel"));
    // A starting value; resizeEvent() corrects it to the window's width.
    row_->addWidget(detail, 3);
    row_->addWidget(content, 7);
}

int OrganismProfil::currentDetailShares() const {
    return row_->stretch(0);
}

void OrganismProfil::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Measured on the window, not on this widget. At 1230 the shares are 3 to 7, so the card gets
    // 30% of the room; at 1231 they are 2 to 7, about 22%.
    const int shares = detailShares(window() ? window()->width() : width());
    // Set only on a real change, so that ordinary resizes do not invalidate the layout again.
    if (row_->stretch(0) != shares) row_->setStretch(0, shares);
}
