#include "infrastructure/component/organism/global/organism_base.h"

#include "infrastructure/component/ion/color.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
QWidget* pane(const char* name, QRgb colour, QWidget* child, bool fit, int margin) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, KitColor::argb(colour));
    w->setPalette(pal);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(margin, margin, margin, margin);
    l->setSpacing(0);
    if (child) {
        if (fit) l->addWidget(child, 0, Qt::AlignLeft | Qt::AlignTop);
        else l->addWidget(child, 1);
    }
    if (fit || !child) l->addStretch();
    return w;
}
}  // namespace

OrganismBase::OrganismBase(Options o, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("organismBase"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    menuPane_ = pane("organismBaseMenu", KitColor::menuPane, o.menu, o.fitMenu, 0);
    menuPane_->setFixedWidth(225);
    contentPane_ = pane("organismBaseContent", KitColor::white, o.content, o.fitContent, 25);
    row->addWidget(menuPane_);
    row->addWidget(contentPane_, 1);
}
