#pragma once
// The read-only row of detail pages: caption and divider, then the value (or a custom element)
// with an optional "Edit" link at the right.
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class TextButtonVeltaro;

class FormList : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        std::optional<QString> value;
        std::optional<QString> subValue;
        QWidget* child = nullptr;
        int maxLines = 1;
        std::optional<QVariant> edit;  // given at all: the row shows "Edit"
        std::function<void()> onEdit;
    };
    explicit FormList(Options o, QWidget* parent = nullptr);
    QLabel* valueLabel() const { return value_; }
    QLabel* subValueLabel() const { return sub_; }
    TextButtonVeltaro* editButton() const { return edit_; }

private:
    QLabel* value_ = nullptr;
    QLabel* sub_ = nullptr;
    TextButtonVeltaro* edit_ = nullptr;
};
