/*
 * Centres a CircularProgress inside margins of 8. The indicator is made without a parent; adding
 * it to the layout makes this widget its owner.
 */
#include "infrastructure/component/atom/loading/loading_veltaro.h"

#include "infrastructure/component/atom/loading/circular_progress.h"

#include <QVBoxLayout>

LoadingVeltaro::LoadingVeltaro(Options o, QWidget* parent) : QWidget(parent), indicator_(new CircularProgress(o.color.value_or(0xFFE11F26))) {
    setObjectName(QStringLiteral("loadingVeltaro"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(indicator_, 0, Qt::AlignCenter);
}
