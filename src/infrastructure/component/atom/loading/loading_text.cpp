/*
 * Paints a word letter by letter, each scaled by its distance from a peak that a looping animation
 * moves along the word. The animation runs only while the widget is shown.
 */
#include "infrastructure/component/atom/loading/loading_text.h"

#include "infrastructure/component/ion/text.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

LoadingText::LoadingText(QWidget* parent) : QWidget(parent), anim_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("loadingText"));
    setFont(headingB3.font());
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    anim_->setDuration(1400);
    anim_->setLoopCount(-1);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

qreal LoadingText::letterScale(int i) const {
    const int n = int(text().size());
    const qreal t = anim_->currentValue().toReal() * n;  // which letter is at its peak
    // Letter i peaks at i + 0.5. Halfway through, with 7 letters, t is 3.5: letter 3 has twice its
    // size and its neighbours, 1 away, are back at 1.
    const qreal d = qAbs(t - (i + 0.5));
    return d >= 1 ? 1.0 : 1.0 + 0.5 * (1 + qCos(d * M_PI));
}

QSize LoadingText::sizeHint() const {
    const QFontMetrics fm(font());
    // Leaves room for letters at twice their size: double height, and one average character at
    // each side.
    return QSize(fm.horizontalAdvance(text()) + fm.averageCharWidth() * 2, fm.height() * 2);
}

void LoadingText::showEvent(QShowEvent*) {
    anim_->start();
}

void LoadingText::hideEvent(QHideEvent*) {
    anim_->stop();
}

void LoadingText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    const QFontMetrics fm(font());
    const QString s = text();
    qreal x = (width() - fm.horizontalAdvance(s)) / 2.0;
    const qreal base = height() / 2.0 + fm.ascent() / 2.0 - fm.descent() / 2.0;
    for (int i = 0; i < s.size(); ++i) {
        const qreal w = fm.horizontalAdvance(s[i]);
        const qreal k = letterScale(i);
        p.save();
        // Moves the origin to the letter's middle so that it grows about it; x advances by the
        // unscaled width, so the other letters stay put.
        p.translate(x + w / 2, base - fm.ascent() / 2.0);
        p.scale(k, k);
        p.drawText(QPointF(-w / 2, fm.ascent() / 2.0), QString(s[i]));
        p.restore();
        x += w;
    }
}
