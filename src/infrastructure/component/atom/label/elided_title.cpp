/*
 * Keeps the whole title in full_ and refits the shown text at each resize.
 */
#include "infrastructure/component/atom/label/elided_title.h"

#include <QResizeEvent>

ElidedTitle::ElidedTitle(const QString& text, QWidget* parent) : KitLabel(parent), full_(text) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setText(text);
    setToolTip(KitText::toolTip(text));
    setProperty("fullText", text);
}

QSize ElidedTitle::minimumSizeHint() const {
    // No minimum width, so the title never keeps its parent from narrowing.
    return QSize(0, QLabel::minimumSizeHint().height());
}

void ElidedTitle::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    // Cuts from full_, not from the shown text, so widening brings letters back.
    setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
}
