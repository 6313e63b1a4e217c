#pragma once
// The program's labels. Texts from the back end are what another person typed (a message, a
// name, an address); Qt would draw one as HTML as soon as it looks like markup, and load the
// pictures it names from the reader's disk. So every label shows its text as typed, and the one
// label that draws markup takes it from the program and escapes every part it is handed.
#include <QLabel>
#include <QStringList>

// A label whose text is always shown as typed (plain format, set before any text).
class KitLabel : public QLabel {
    Q_OBJECT
public:
    explicit KitLabel(QWidget* parent = nullptr);
    explicit KitLabel(const QString& text, QWidget* parent = nullptr);
};

// A label that draws the program's own markup (a bold name inside a sentence, a link) around
// parts shown as typed: `pattern` holds %1, %2, ... and each is replaced by its part, escaped.
// Its text is set only through `setRich` (or `setPlain`, all of it as typed), and it opens no
// link by itself.
class RichLabel : public QLabel {
    Q_OBJECT
public:
    explicit RichLabel(const QString& pattern = {}, const QStringList& parts = {}, QWidget* parent = nullptr);
    void setRich(const QString& pattern, const QStringList& parts = {});
    void setPlain(const QString& text);
    void setText(const QString&) = delete;
    void setTextFormat(Qt::TextFormat) = delete;
};

namespace KitText {
// `pattern` with %1, %2, ... (one or two digits) replaced, in one pass, by the parts
// HTML-escaped: a part holding "%2" or markup stays those characters.
QString escaped(const QString& pattern, const QStringList& parts);
// A tooltip that shows `text` as typed, laid out as a plain tooltip (one line per line, no
// wrapping); the empty text gives no tooltip.
QString toolTip(const QString& text);
}  // namespace KitText
