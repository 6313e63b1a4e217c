/*
 * Draws a one-time code as separate boxes while a single one-pixel QLineEdit holds the text and
 * takes the keys. Edits go from the editor to the shared TextEditingController and then to the
 * callback; changes made to the controller come back into the editor. Painting reads the editor's
 * text and focus, so each change of either must trigger an update. The shake is a horizontal
 * offset that boxRect adds to every box.
 */
#include "infrastructure/component/molekul/login/code_field.h"

#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/login/controllers/shake_signal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVariantAnimation>

#include <cmath>

namespace {
constexpr int kBox = 50;
constexpr int kInset = 60;  // left and right
constexpr int kBorder = 2;
constexpr int kRadius = 10;
}  // namespace

CodeField::CodeField(int length, TextEditingController* controller, ShakeSignal* shake,
                     std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), length_(length), editor_(new QLineEdit(this)), shake_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("codeField"));
    editor_->setObjectName(QStringLiteral("codeEditor"));
    editor_->setMaxLength(length);
    // The pattern also matches empty text, so the code can be deleted completely.
    editor_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editor_));
    editor_->setInputMethodHints(Qt::ImhDigitsOnly);
    // The editor takes the keys; the boxes draw its text.
    editor_->setGeometry(0, 0, 1, 1);
    editor_->setStyleSheet(QStringLiteral("background: transparent; border: none; color: transparent;"));
    // Focus given to this widget lands in the editor, which is where key presses must go.
    setFocusProxy(editor_);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setFixedHeight(kBox + 2 * kBorder);
    // Room for the insets, the boxes and gaps of 8: six boxes need 120 + 300 + 40 = 460.
    setMinimumWidth(2 * kInset + length * kBox + (length - 1) * 8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Set before the connections below, so taking over the initial text doesn't fire onChanged.
    editor_->setText(controller->text());
    connect(editor_, &QLineEdit::textChanged, this, [this, controller, onChanged](const QString& t) {
        controller->setText(t);
        if (onChanged) onChanged(t);
        update();
    });
    connect(controller, &TextEditingController::textChanged, this, [this](const QString& t) {
        // The comparison stops the echo: an edit sets the controller, whose signal returns here
        // with the same text.
        if (editor_->text() != t) editor_->setText(t.left(length_));
    });

    // Focus changes on the editor, not on this widget, so the highlighted box needs an explicit
    // repaint.
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
    shake_->setStartValue(0.0);
    shake_->setEndValue(1.0);
    shake_->setDuration(400);
    connect(shake_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const qreal t = v.toReal();
        // Three full swings of at most 10 pixels that fade out: at t = 0.25 the sine is -1 and the
        // offset is -7.5.
        offset_ = std::sin(t * M_PI * 6) * 10 * (1 - t);
        update();
    });
    connect(shake_, &QVariantAnimation::finished, this, [this] {
        offset_ = 0;
        update();
    });
    connect(shake, &ShakeSignal::shake, this, [this] {
        // Stopping first lets a second error restart a running shake from the beginning.
        shake_->stop();
        shake_->start();
    });
}

QString CodeField::text() const {
    return editor_->text();
}

bool CodeField::isShaking() const {
    return shake_->state() == QAbstractAnimation::Running;
}

QRect CodeField::boxRect(int index) const {
    // The boxes spread evenly across the width left between the insets.
    const int inner = width() - 2 * kInset;
    // With six boxes and a width of 563, inner is 443 and the gap 143 / 5 = 28. The boxes then use
    // 440, and half of the 3 left over moves the start to 61. A single box has no gap, which also
    // avoids dividing by zero.
    const int gap = length_ > 1 ? std::max(8, (inner - length_ * kBox) / (length_ - 1)) : 0;
    const int used = length_ * kBox + (length_ - 1) * gap;
    const int left = kInset + std::max(0, (inner - used) / 2);
    return QRect(left + index * (kBox + gap) + int(offset_), kBorder, kBox, kBox);
}

void CodeField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString t = editor_->text();
    const bool focused = editor_->hasFocus();
    p.setFont(TextStyle{20, QFont::Bold}.font());
    for (int i = 0; i < length_; ++i) {
        const QRect box = boxRect(i);
        // Marks the box the next digit will fill. With two digits typed that is index 2; a full
        // code keeps the mark on the last box.
        const bool current = focused && i == std::min(int(t.size()), length_ - 1);
        p.setPen(QPen(KitColor::argb(current ? KitColor::brandRed : KitColor::grey), kBorder));
        p.setBrush(KitColor::argb(KitColor::white));
        // Moving in by half the pen width keeps the whole border inside the box.
        p.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), kRadius, kRadius);
        if (i < t.size()) {
            p.setPen(KitColor::argb(KitColor::brandRed));
            p.drawText(box, Qt::AlignCenter, t.mid(i, 1));
        }
    }
}

void CodeField::mousePressEvent(QMouseEvent*) {
    editor_->setFocus(Qt::MouseFocusReason);
    update();
}
