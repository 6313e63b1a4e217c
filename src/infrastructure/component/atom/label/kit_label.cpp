/*
 * Fixes how a QLabel reads its text. KitLabel sets the plain format before any text arrives, while
 * RichLabel sets the format anew with each text and passes markup through KitText::escaped.
 */
#include "infrastructure/component/atom/label/kit_label.h"

KitLabel::KitLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

KitLabel::KitLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    QLabel::setText(text);
}

RichLabel::RichLabel(const QString& pattern, const QStringList& parts, QWidget* parent) : QLabel(parent) {
    setOpenExternalLinks(false);
    setRich(pattern, parts);
}

void RichLabel::setRich(const QString& pattern, const QStringList& parts) {
    QLabel::setTextFormat(Qt::RichText);
    QLabel::setText(KitText::escaped(pattern, parts));
}

void RichLabel::setPlain(const QString& text) {
    QLabel::setTextFormat(Qt::PlainText);
    QLabel::setText(text);
}

namespace KitText {

QString escaped(const QString& pattern, const QStringList& parts) {
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size()) {
            // One or two digits, the longer when it names a part.
            const int one = pattern.at(i + 1).digitValue();
            const int two = i + 2 < pattern.size() && one >= 0 && pattern.at(i + 2).digitValue() >= 0
                                ? one * 10 + pattern.at(i + 2).digitValue()
                                : -1;
            // With 12 parts "%12" is part 12; with 3 parts it is part 1 followed by a "2". A
            // number that names no part stays as written.
            const int n = two >= 1 && two <= parts.size() ? two : one;
            if (n >= 1 && n <= parts.size()) {
                out += parts.at(n - 1).toHtmlEscaped();
                i += n == two ? 2 : 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString toolTip(const QString& text) {
    // Without this the bare paragraph tags would count as a text and give a blank tooltip.
    if (text.isEmpty()) return {};
    // The tag makes Qt read the tooltip as rich text, so the text must be escaped.
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace KitText
