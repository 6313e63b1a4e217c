/*
 * Builds one row of a detail page from its options: caption and divider on top, below them the
 * value with an optional second line, or a given widget, and possibly an "Edit" button. The
 * constructor does the assembly once; the row has no setters. The texts sit in labels that keep
 * the whole string and work out what to display again on resize, so a cut text comes back when the
 * row widens. Several-line labels use one fitting routine both to paint and to report their
 * height, which keeps the two in step.
 */
#include "infrastructure/component/atom/formlist/form_list.h"

#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {
// An absent value and the exact text "null" both give an empty string; the match is
// case-sensitive, so "NULL" would be displayed.
QString shown(const std::optional<QString>& v) {
    if (!v || *v == QLatin1String("null")) return {};
    return *v;
}

// The text as it fits in `lines` lines of `width`: whole when it fits, else the last line ends in "...".
// A word wider than the line (an e-mail address) breaks where it must, as the label cannot.
QString formListFit(const QString& full, const QFont& font, int width, int lines) {
    if (width <= 0 || full.isEmpty()) return full;
    QString text = full;
    // The layout breaks lines at LineSeparator, so "\r\n" is turned into one separator first;
    // replacing "\n" alone would leave a stray "\r" in the text.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator)).replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    QStringList shown;
    bool cut = false, broken = false;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // The last permitted line takes the whole remaining text, later hard breaks included,
        // flattened to spaces. With `lines` 1, "a\nb" becomes "a b" if that fits the width, and is
        // elided otherwise.
        if (shown.size() == lines - 1) {
            const QString rest = text.mid(line.textStart());
            QString flat = rest;
            flat.replace(QChar::LineSeparator, u' ');
            const QString elided = QFontMetrics(font).elidedText(flat, Qt::ElideRight, width);
            cut = elided != flat || line.textStart() + line.textLength() < text.size();
            shown << (cut ? elided : rest);
            break;
        }
        shown << text.mid(line.textStart(), line.textLength());
        const int end = line.textStart() + line.textLength();
        // A line ending between two non-space characters was split inside a word. A separator
        // counts as a space, so hard breaks do not set this.
        if (end > 0 && end < text.size() && !text.at(end - 1).isSpace() && !text.at(end).isSpace()) broken = true;
    }
    layout.endLayout();
    // Text that fits without a split goes back unchanged and the label wraps it itself. Otherwise
    // the breaks found here are written out as "\n", because the label would not repeat a split
    // inside a word.
    if (!cut && !broken) return full;
    for (QString& l : shown) l = l.trimmed();
    return shown.join(u'\n');
}

// A label cut after `lines` lines with an ellipsis; the whole text stays in "fullText".
class ElidedLabel : public KitLabel {
public:
    // At least one line: with 0, the test for the last line in formListFit would compare against
    // -1 and the text would have no limit.
    ElidedLabel(const QString& text, int lines) : KitLabel(text), lines_(qMax(1, lines)) {
        setWordWrap(lines_ > 1);
        // Values are displayed literally, so "<b>" in a value is not taken as markup.
        setTextFormat(Qt::PlainText);
        // The width hint is ignored, so a long value cannot widen the row; the label takes what
        // the layout gives it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        full_ = text;
        setProperty("fullText", text);
    }
    // As wide as its whole text when there is room, narrower (cut) when there is not.
    void fitToText() {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    QString fullText() const { return full_; }
    // Measured on the whole text, not on the cut one. Otherwise a label once shortened would ask
    // for its shortened width and stay cut.
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        if (lines_ > 1) return QSize(fm.horizontalAdvance(full_) + 1, fm.lineSpacing() * lines_);
        return QSize(fm.horizontalAdvance(full_) + 1, fm.height());
    }
    // Zero width lets the layout squeeze the label below its text, which is what makes the eliding
    // happen.
    QSize minimumSizeHint() const override {
        if (lines_ > 1) return QSize(0, fm().height());
        return QSize(0, QFontMetrics(font()).height());
    }
    bool hasHeightForWidth() const override { return lines_ > 1; }
    // Room for the lines the text takes at that width, never more than `lines`.
    int heightForWidth(int width) const override {
        if (lines_ == 1) return QLabel::heightForWidth(width);
        const QString fitted = formListFit(full_, font(), width, lines_);
        // The 100000 high rectangle leaves the height unlimited while measuring; the cap follows
        // below. Three lines at a spacing of 17 give at most 53.
        const QRect r = fm().boundingRect(QRect(0, 0, qMax(1, width), 100000), Qt::TextWordWrap, fitted);
        return qMin(r.height(), fm().lineSpacing() * lines_ + 2);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        const QFontMetrics fm(font());
        if (lines_ == 1) {
            setText(fm.elidedText(full_, Qt::ElideRight, width()));
        } else {
            const QString fitted = formListFit(full_, font(), width(), lines_);
            // Setting a text invalidates the label's geometry, so an unchanged result is not set
            // again from inside a resize.
            if (fitted != text()) setText(fitted);
        }
    }

private:
    QFontMetrics fm() const { return QFontMetrics(font()); }
    int lines_;
    QString full_;
};
}  // namespace

FormList::FormList(Options o, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("formList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    auto* caption = new ElidedLabel(o.label, 1);
    caption->fitToText();
    caption->setObjectName(QStringLiteral("formListLabel"));
    regular5.copyWith(KitColor::darkText125).applyTo(caption);
    top->addWidget(caption);
    paddingRowEnter.addTo(top);
    auto* divider = new QFrame;
    divider->setObjectName(QStringLiteral("formListDivider"));
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette pal = divider->palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::darkText70));
    divider->setPalette(pal);
    // The divider has the stretch and takes the width the caption leaves.
    top->addWidget(divider, 1, Qt::AlignVCenter);
    column->addLayout(top);
    paddingEnter.addTo(column);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // A given child replaces both texts: value, subValue and maxLines are then unused, and
    // valueLabel() and subValueLabel() return nullptr. The layout makes the child belong to this
    // row.
    if (o.child) {
        row->addWidget(o.child, 1);
    } else {
        auto* values = new QVBoxLayout;
        values->setSpacing(0);
        value_ = new ElidedLabel(shown(o.value), o.maxLines);
        value_->setObjectName(QStringLiteral("formListValue"));
        TextStyle{14, QFont::DemiBold}.applyTo(value_);
        value_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        values->addWidget(value_);
        if (o.subValue) {
            // One line like the value above it: a long address ends in an ellipsis instead of being clipped.
            sub_ = new ElidedLabel(shown(o.subValue), 1);
            sub_->setObjectName(QStringLiteral("formListSubValue"));
            TextStyle{12, QFont::Normal}.applyTo(sub_);
            sub_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            values->addWidget(sub_);
        }
        row->addLayout(values, 1);
    }
    // Tests that the option is set, not what it holds: even an invalid QVariant brings up the
    // button. Without onEdit an empty lambda stands in, as calling an empty std::function throws.
    if (o.edit) {
        edit_ = new TextButtonVeltaro({.text = QStringLiteral("Edit"),
                                       .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                       .onPressed = o.onEdit ? o.onEdit : [] {}});
        edit_->setObjectName(QStringLiteral("formListEdit"));
        row->addWidget(edit_, 0, Qt::AlignTop);
    }
    column->addLayout(row);
}
