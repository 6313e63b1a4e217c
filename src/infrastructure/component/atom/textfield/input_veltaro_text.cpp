/*
 * Builds a labelled text field with an error line below it, using a one-line or a growing editor.
 * User edits pass through the formatters, then go to the controller, the check and the change
 * callbacks, in that order. Text set by the program skips the formatters and callbacks. The
 * syncing_ flag marks the field's own writes so that their signals are not taken for new input,
 * and last_ holds the value the next edit is compared with.
 */
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/textfield/field_frame.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/extentions/gap_separate.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr QRgb kErrorRed = 0xFFD32F2F;  // the theme's error colour
// The exact height of a one-line field's frame and the least height of a growing one.
constexpr int kFieldHeight = 48;

// The grey box at the end of a unit field.
class UnitBox : public KitLabel {
public:
    UnitBox(const QString& text, const TextStyle& style, int width) : KitLabel(text) {
        setObjectName(QStringLiteral("unitBox"));
        style.copyWith(style.colorOr(KitColor::darkText)).applyTo(this);
        setAlignment(Qt::AlignCenter);
        // The padding of 17 gives way to a unit that needs the room ("meters"); a unit wider than
        // the box itself widens it: the unit is always shown whole.
        const int textWidth = fontMetrics().horizontalAdvance(text) + 2;
        // With a box 60 wide, text of 40 gets 10 per side, text of 10 gets the full 17 rather than
        // 25, and text of 80 gets 0 and widens the box to 80.
        const int padH = std::clamp((width - textWidth) / 2, 0, 17);
        setContentsMargins(padH, 17, padH, 17);
        setFixedWidth(std::max(width, textWidth));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        {
            // The inner block ends this painter before QLabel opens its own on the same widget;
            // two active painters on one widget are not allowed.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(KitPaint::roundedPath(rect(), InputBorder::rightRounded(6)), KitColor::argb(KitColor::lightGrey));
        }
        QLabel::paintEvent(e);
    }
};
}  // namespace

// Only empty text fails, so a single space passes. For the label "Name" the message is "Please
// Enter Name". The returned function holds copies of both arguments and can outlive the caller's.
TextValidator InputVeltaroText::defaultValidator(const QString& label, bool optional) {
    return [label, optional](const QString& text) -> std::optional<QString> {
        if (!text.isEmpty() || optional) return std::nullopt;
        return QStringLiteral("Please Enter ") + label;
    };
}

InputVeltaroText::InputVeltaroText(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(QStringLiteral("inputVeltaroText"));
    controller_ = o_.controller;
    const bool unit = o_.unitBox.value_or(false);
    // A field with a unit box runs no validator, not even one given in the options, so validate()
    // succeeds for it.
    checks_ = !unit;
    check_ = o_.validator ? o_.validator : defaultValidator(o_.label, o_.optional.value_or(false));

    const bool multiKeyboard = o_.keyboardType == KeyboardType::Multiline;
    // Must be settled before buildField, which picks the editor from these two. A maximum of 0
    // means no limit. Without given counts, the multi-line keyboard yields 4 and 0, any other
    // given keyboard 1 and 0, and no keyboard 1 and 1, the only one of these that leads to a
    // one-line editor.
    minLines_ = o_.minLines.value_or(multiKeyboard ? 4 : 1);
    maxLines_ = o_.maxLines.value_or(o_.keyboardType ? 0 : 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const TextStyle labelStyle = o_.labelStyle.value_or(TextStyle{14, QFont::DemiBold, KitColor::darkText});
    if (o_.hideLabel.value_or(false)) {
        paddingEnter.addTo(column);
    } else {
        label_ = new KitLabel(o_.label);
        label_->setObjectName(QStringLiteral("inputLabel"));
        labelStyle.applyTo(label_);
        auto* sub = new KitLabel(o_.subLabel);
        sub->setObjectName(QStringLiteral("inputSubLabel"));
        regular5.copyWith(KitColor::darkText).applyTo(sub);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        GapSeparate::addAll(row, GapSeparate::separate({label_, sub}, 5));
        row->addStretch();
        column->addLayout(row);
    }
    paddingEnter.addTo(column);
    column->addWidget(buildField());
    error_ = new KitLabel;
    error_->setObjectName(QStringLiteral("inputError"));
    TextStyle{12, QFont::Normal, kErrorRed}.applyTo(error_);
    error_->setContentsMargins(12, 8, 0, 0);
    error_->setWordWrap(true);
    // A hidden widget takes no room in the layout, so the field gets taller only while there is a
    // message.
    error_->hide();
    column->addWidget(error_);
    // Takes up spare height, so that the label and field stay together at the top.
    column->addStretch();

    // A width of 0 or less fills the parent's width.
    if (o_.width > 0) setFixedWidth(int(o_.width));
    else setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (o_.height) setFixedHeight(int(*o_.height));

    if (controller_) {
        // Done before connecting, and without a check, so a field does not open with an error the
        // user has not caused.
        setText(controller_->text());
        // Handles changes made to the controller from outside. Those caused by the user's own
        // typing arrive with syncing_ set and are skipped. The message is refreshed only once the
        // user has edited the field or validate() has run.
        connect(controller_, &TextEditingController::textChanged, this, [this](const QString& t) {
            if (!syncing_ && t != text()) {
                setText(t);
                if (interacted_) runCheck();
            }
        });
    }
}

QWidget* InputVeltaroText::buildField() {
    const bool readOnly = isReadOnly();
    const bool unit = o_.unitBox.value_or(false);
    const bool card = o_.card.value_or(false);
    // Three looks are chosen here: a unit field (square on the right to meet its box), a card
    // field and a plain one. Unit takes precedence over card for the outline, though a field may
    // be both. Only the plain look uses the given border colour, the separate disabled shape and
    // the `filled` option; the other two are filled just when read-only.
    FieldFrame::Decoration d;
    const QColor fill = o_.fillColor.value_or(KitColor::withOpacity(KitColor::greyShade, 0.2));
    d.fill = fill;
    if (unit) {
        d.border = InputBorder::leftRounded(6);
        d.filled = readOnly;
    } else if (card) {
        d.border = styleBorder;
        d.filled = readOnly;
    } else {
        const QRgb border = o_.borderColor.value_or(KitColor::darkText);
        d.border = o_.readOnly ? InputBorder::all(5) : styleBorder;
        d.disabledShape = InputBorder::all(4);
        d.focused = KitColor::argb(border);
        d.resting = KitColor::withOpacity(border, 0.3);
        d.disabled = KitColor::withOpacity(KitColor::darkText, 0.3);
        d.filled = o_.filled.value_or(readOnly);
    }
    if (unit || card) {
        d.focused = KitColor::argb(KitColor::darkText);
        d.disabled = KitColor::withOpacity(KitColor::darkText, 0.12);
    }
    frame_ = new FieldFrame(d);
    buildEditor(frame_);
    // Disabling the frame disables the editor inside it too, and switches the frame to its
    // disabled outline.
    frame_->setEnabled(!readOnly);

    QWidget* field = frame_;
    if (unit) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("unitRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        h->addWidget(frame_, 1);
        const TextStyle labelStyle = o_.labelStyle.value_or(TextStyle{14, QFont::DemiBold, KitColor::darkText});
        unitLabel_ = new UnitBox(o_.unitText, labelStyle, int(o_.unitWidth));
        h->addWidget(unitLabel_);
        field = row;
    }
    // Comes last so that, for a field with both options, the card encloses the whole row with its
    // unit box.
    if (card) field = new CardVeltaro({.child = field});
    return field;
}

void InputVeltaroText::buildEditor(QWidget* host) {
    const bool readOnly = isReadOnly();
    const TextStyle style = o_.textStyle.value_or(regular4.copyWith(readOnly ? KitColor::grey : KitColor::darkText));
    // Anything but exactly one line (no limit included) is an editor that grows; a hidden text
    // always stays on one line.
    const bool multi = !o_.obscureText && (o_.keyboardType == KeyboardType::Multiline || minLines_ > 1 || maxLines_ != 1);
    const QString hint = o_.hint.value_or(o_.label);
    QPalette pal;
    QWidget* editor = nullptr;
    if (!multi) {
        line_ = new QLineEdit;
        line_->setFrame(false);
        line_->setPlaceholderText(hint);
        line_->setAlignment(o_.textAlign | Qt::AlignVCenter);
        if (o_.obscureText) line_->setEchoMode(QLineEdit::Password);
        // Fires only for the user's edits, so setText needs no guard here, unlike the text signal
        // of the multi-line editor below.
        connect(line_, &QLineEdit::textEdited, this, [this] { onUserEdit(); });
        editor = line_;
    } else {
        plain_ = new QPlainTextEdit;
        plain_->setFrameShape(QFrame::NoFrame);
        plain_->setPlaceholderText(hint);
        // Tab moves to the next field instead of entering a tab character.
        plain_->setTabChangesFocus(true);
        plain_->document()->setDocumentMargin(0);
        plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Only the multi-line keyboard breaks lines on Enter; other fields just wrap their text.
        plain_->installEventFilter(this);
        // This signal also comes for text set by the program. The height must follow either way,
        // but only a change made outside syncing_ counts as the user's.
        connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
            fitPlainHeight();
            if (!syncing_) onUserEdit();
        });
        // Wrapped lines count too; they change with the width, not only with the text.
        connect(plain_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { fitPlainHeight(); });
        editor = plain_;
    }
    editor->setObjectName(QStringLiteral("inputEditor"));
    style.applyTo(editor);
    // Read after the style is applied, so that whatever the style put in the palette is kept and
    // only the roles below are replaced.
    pal = editor->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Disabled, QPalette::Base, Qt::transparent);
    const QColor textColor = KitColor::argb(style.colorOr(KitColor::darkText));
    pal.setColor(QPalette::Text, textColor);
    pal.setColor(QPalette::Disabled, QPalette::Text, textColor);
    // A given text style is also the hint style; otherwise hints are grey.
    pal.setColor(QPalette::PlaceholderText, o_.textStyle ? textColor : KitColor::argb(KitColor::grey));
    pal.setColor(QPalette::Disabled, QPalette::PlaceholderText, o_.textStyle ? textColor : KitColor::argb(KitColor::grey));
    editor->setPalette(pal);
    editor->setAutoFillBackground(false);
    // The frame paints the fill; a disabled editor would otherwise paint its own base over it.
    editor->setStyleSheet(QStringLiteral("background: transparent;"));
    if (readOnly) editor->setFocusPolicy(Qt::NoFocus);
    // The frame adds its own event filter after the one installed above. Qt runs the latest filter
    // first, and since the frame's returns false, events still reach this class's eventFilter.
    static_cast<FieldFrame*>(host)->setEditor(editor, o_.prefix, o_.suffix);
    if (line_) {
        host->setFixedHeight(kFieldHeight);
    } else {
        // As tall as its lines and centred, so one line sits where a single-line field's does.
        host->layout()->setAlignment(plain_, Qt::AlignVCenter);
        fitPlainHeight();
    }
}

// Returning true for Enter swallows the key before the editor sees it. The refit after a width
// change is queued because a filter runs before the editor handles its resize; measured at once,
// the line count would still be that of the old width.
bool InputVeltaroText::eventFilter(QObject* watched, QEvent* e) {
    if (watched == plain_ && e->type() == QEvent::KeyPress && o_.keyboardType != KeyboardType::Multiline) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    // A text given before the field had its width wraps anew once it has it.
    if (watched == plain_ && e->type() == QEvent::Resize && static_cast<QResizeEvent*>(e)->oldSize().width() != plain_->width())
        QMetaObject::invokeMethod(this, [this] { fitPlainHeight(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, e);
}

// Counts wrapped lines over all paragraphs, at least one for each, then applies the minimum and
// after it the maximum, which wins if they conflict. With a line spacing of 17 and a vertical
// padding of 12, three lines make the editor 3 * 17 + 4 = 55 and the frame 79 high; one line comes
// to 45, raised to 48. Text beyond the maximum scrolls inside the editor.
void InputVeltaroText::fitPlainHeight() {
    if (!plain_ || !frame_) return;
    const QFontMetrics fm(plain_->font());
    int lines = 0;
    for (QTextBlock b = plain_->document()->begin(); b.isValid(); b = b.next())
        lines += qMax(1, b.layout() ? b.layout()->lineCount() : 1);
    lines = qMax(lines, minLines_);
    if (maxLines_ > 0) lines = qMin(lines, maxLines_);
    plain_->setFixedHeight(lines * fm.lineSpacing() + 4);
    const int h = lines * fm.lineSpacing() + 4 + 2 * frame_->decoration().paddingV;
    frame_->setFixedHeight(qMax(h, kFieldHeight));
}

// buildEditor creates exactly one of line_ and plain_; the other stays null, and the methods below
// choose by that.
QWidget* InputVeltaroText::editor() const {
    return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(plain_);
}

QString InputVeltaroText::text() const {
    return line_ ? line_->text() : plain_->toPlainText();
}

// Writes text for the program: no formatter, check or callback runs. The multi-line editor is left
// alone when the text is equal, since setting it again would reset its caret and undo history.
void InputVeltaroText::setText(const QString& t) {
    syncing_ = true;
    if (line_) line_->setText(t);
    else if (plain_->toPlainText() != t) plain_->setPlainText(t);
    syncing_ = false;
    // Brought up to date so that the formatters compare the next keystroke with this text and not
    // with an older one.
    last_ = TextEditingValue::caretAtEnd(t);
}

void InputVeltaroText::onUserEdit() {
    TextEditingValue proposed;
    if (line_) proposed = TextEditingValue::caretAt(line_->text(), line_->cursorPosition());
    else proposed = TextEditingValue::caretAt(plain_->toPlainText(), plain_->textCursor().position());
    // The formatters get the value before the edit and the one the editor now shows, and may alter
    // or refuse the change. The editor is rewritten only if the text or caret differs from what
    // was typed, so ordinary typing keeps its undo history.
    TextEditingValue shown = applyFormatters(o_.inputFormatters, last_, proposed);
    if (shown.text != proposed.text || shown.selectionBase != proposed.selectionBase) {
        // A negative position means the end. Others are limited to the text's length: a caret at 5
        // in a text cut to 3 characters goes to 3.
        const int caret = shown.selectionBase < 0 ? int(shown.text.size()) : qMin<int>(shown.selectionBase, shown.text.size());
        syncing_ = true;
        if (line_) {
            line_->setText(shown.text);
            line_->setCursorPosition(caret);
        } else {
            plain_->setPlainText(shown.text);
            QTextCursor c = plain_->textCursor();
            c.setPosition(caret);
            plain_->setTextCursor(c);
        }
        syncing_ = false;
    }
    // Must be compared before last_ is overwritten. If a formatter refuses a character, the text
    // equals the old one and no listener is told, though the check still runs.
    const bool changed = shown.text != last_.text;
    last_ = shown;
    interacted_ = true;
    if (controller_) {
        // The controller's change signal leads back to the handler set up in the constructor,
        // which must ignore it.
        syncing_ = true;
        controller_->setText(shown.text);
        syncing_ = false;
    }
    // Runs ahead of the callbacks, so a listener that asks for the error state gets the one for
    // the new text.
    runCheck();
    if (changed) {
        if (o_.onChanged) o_.onChanged(shown.text);
        emit textEdited(shown.text);
    }
}

// Updates the message, its visibility and the frame's outline together; without a message all
// three are cleared.
void InputVeltaroText::runCheck() {
    const std::optional<QString> msg = checks_ && check_ ? check_(text()) : std::nullopt;
    error_->setText(msg.value_or(QString()));
    error_->setVisible(msg.has_value());
    frame_->setError(msg.has_value());
}

// Counts as interaction, so from here on controller changes refresh the message as well.
bool InputVeltaroText::validate() {
    interacted_ = true;
    runCheck();
    // The frame is asked too because a validator may return an empty message, which still marks
    // the field as wrong.
    return error_->text().isEmpty() && !frame_->hasError();
}

QString InputVeltaroText::errorText() const {
    // isVisibleTo tells whether the message would show once this field does, so the answer is also
    // right before the window is opened or on a hidden page.
    return error_->isVisibleTo(const_cast<InputVeltaroText*>(this)) ? error_->text() : QString();
}

QString InputVeltaroText::hintText() const {
    return line_ ? line_->placeholderText() : plain_->placeholderText();
}
