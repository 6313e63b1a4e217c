/*
 * Paints a rounded outline and optional fill around an editor that draws no frame of its own.
 * Focus, error and enabled changes each ask for a repaint, and painting then reads the state
 * afresh through outlineColor.
 */
#include "infrastructure/component/atom/textfield/field_frame.h"

#include "infrastructure/component/ion/kit_paint.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

FieldFrame::FieldFrame(Decoration d, QWidget* parent) : QWidget(parent), d_(d) {
    setObjectName(QStringLiteral("fieldFrame"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(d_.paddingH, d_.paddingV, d_.paddingH, d_.paddingV);
    layout->setSpacing(8);
}

void FieldFrame::setEditor(QWidget* editor, QWidget* prefix, QWidget* suffix) {
    editor_ = editor;
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    if (prefix) layout->addWidget(prefix, 0, Qt::AlignVCenter);
    layout->addWidget(editor, 1);
    if (suffix) layout->addWidget(suffix, 0, Qt::AlignVCenter);
    // The frame's outline depends on the editor's focus, which the frame hears of only through
    // this filter. The focus proxy passes focus given to the frame on to the editor.
    editor->installEventFilter(this);
    setFocusProxy(editor);
}

void FieldFrame::setError(bool error) {
    if (error_ == error) return;
    error_ = error;
    update();
}

// The order is the priority: disabled hides an error, and an error hides focus.
QColor FieldFrame::outlineColor() const {
    if (!isEnabled()) return d_.disabled;
    if (error_) return d_.error;
    if (editor_ && editor_->hasFocus()) return d_.focused;
    return d_.resting;
}

bool FieldFrame::eventFilter(QObject* watched, QEvent* e) {
    if (watched == editor_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) update();
    // The events are only observed; returning false lets the editor handle them as usual.
    return false;
}

void FieldFrame::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(e);
}

void FieldFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const InputBorder shape = !isEnabled() && d_.disabledShape ? *d_.disabledShape : d_.border;
    const qreal w = 1;
    // Inset by half the pen width (0.5 on each side), so the 1-wide outline lies wholly inside the
    // widget and is not clipped at its edges.
    const QRectF r = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
    const QPainterPath path = KitPaint::roundedPath(r, shape);
    if (d_.filled) p.fillPath(path, d_.fill);
    p.setPen(QPen(outlineColor(), w));
    p.drawPath(path);
}
