#pragma once
// The labelled text field in its plain, card and unit forms. Once the user has edited it, the
// field checks its text on every change and shows the check's message under it.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "infrastructure/component/extentions/threedigit/text_input_formatter.h"
#include "infrastructure/component/ion/text.h"

class FieldFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TextEditingController;

enum class KeyboardType { Text, Number, Multiline, Email, Phone, Url };

// A check of a field's text: an error message, or nothing when the text passes.
using TextValidator = std::function<std::optional<QString>(const QString&)>;

class InputVeltaroText : public QWidget {
    Q_OBJECT
public:
    struct Options {
        TextEditingController* controller = nullptr;
        QString label;
        QString subLabel;
        std::optional<TextStyle> labelStyle;
        std::optional<bool> hideLabel;
        std::optional<QString> hint;
        std::optional<TextStyle> textStyle;
        qreal width = 400;  // 0 or less: the parent's full width
        std::optional<qreal> height;
        std::optional<bool> readOnly;  // given at all (even false) makes the base outline radius 5
        std::optional<bool> filled;
        std::optional<QColor> fillColor;
        bool obscureText = false;
        std::optional<KeyboardType> keyboardType;
        std::optional<int> minLines;
        std::optional<int> maxLines;  // 0: no limit
        Qt::Alignment textAlign = Qt::AlignLeft;
        QList<TextInputFormatterPtr> inputFormatters;
        std::function<void(const QString&)> onChanged;
        QWidget* prefix = nullptr;
        QWidget* suffix = nullptr;
        TextValidator validator;
        std::optional<bool> optional;
        std::optional<QRgb> borderColor;
        std::optional<bool> card;
        std::optional<bool> unitBox;
        QString unitText = QStringLiteral("kWh");
        qreal unitWidth = 80;
    };
    explicit InputVeltaroText(Options o, QWidget* parent = nullptr);

    // The default check: present and not empty passes; empty passes only for optional fields.
    static TextValidator defaultValidator(const QString& label, bool optional);

    QString text() const;
    void setText(const QString& text);
    // Runs the check now and shows its message; true when the text passes (unit fields always).
    bool validate();
    // The message shown under the field, empty when none.
    QString errorText() const;
    QString hintText() const;
    bool isReadOnly() const { return o_.readOnly.value_or(false); }
    QWidget* editor() const;
    FieldFrame* frame() const { return frame_; }
    QLabel* labelWidget() const { return label_; }
    QLabel* unitLabel() const { return unitLabel_; }
    bool isMultiLine() const { return plain_ != nullptr; }
    int minimumLines() const { return minLines_; }
    int maximumLines() const { return maxLines_; }
    const Options& options() const { return o_; }

signals:
    void textEdited(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildEditor(QWidget* host);
    void onUserEdit();
    void runCheck();
    void fitPlainHeight();
    QWidget* buildField();

    Options o_;
    TextValidator check_;
    bool checks_ = true;
    bool interacted_ = false;
    int minLines_ = 1;
    int maxLines_ = 1;
    QPointer<TextEditingController> controller_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    FieldFrame* frame_ = nullptr;
    QLabel* label_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* unitLabel_ = nullptr;
    TextEditingValue last_;
    bool syncing_ = false;
};
