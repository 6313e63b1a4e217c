#pragma once
// Edit formatters: each takes the field's previous value and the value an edit proposes and
// returns the value to show. A text field applies its formatters in order on every user edit.
#include <QRegularExpression>
#include <QString>

#include <memory>

struct TextEditingValue {
    QString text;
    int selectionBase = -1;  // -1: no selection (no caret placed)
    int selectionExtent = -1;

    static TextEditingValue caretAt(QString text, int pos) { return {std::move(text), pos, pos}; }
    static TextEditingValue caretAtEnd(QString text) {
        const int n = int(text.size());
        return {std::move(text), n, n};
    }
    bool operator==(const TextEditingValue&) const = default;
};

class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    virtual TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const = 0;
};

using TextInputFormatterPtr = std::shared_ptr<const TextInputFormatter>;

// Keeps only the characters matching `allow` (one character at a time); the caret moves back by
// the characters dropped before it.
class FilteringTextInputFormatter : public TextInputFormatter {
public:
    explicit FilteringTextInputFormatter(QRegularExpression allow) : allow_(std::move(allow)) {}
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const override;

    static TextInputFormatterPtr digitsOnly();
    static TextInputFormatterPtr allow(const QString& pattern);

private:
    QRegularExpression allow_;
};

// Refuses edits that make the text longer than `max` characters.
class LengthLimitingTextInputFormatter : public TextInputFormatter {
public:
    explicit LengthLimitingTextInputFormatter(int max) : max_(max) {}
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const override;

private:
    int max_;
};

// Runs `formatters` in order.
TextEditingValue applyFormatters(const QList<TextInputFormatterPtr>& formatters, const TextEditingValue& oldValue,
                                 TextEditingValue newValue);
