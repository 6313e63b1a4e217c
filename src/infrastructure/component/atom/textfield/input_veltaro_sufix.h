#pragma once
// The search field: a text part and a grey search button; only the button searches.
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;
class TextEditingController;

class InputVeltaroSufix : public QWidget {
    Q_OBJECT
public:
    struct Options {
        TextEditingController* controller = nullptr;
        std::optional<QString> hint;
        qreal height = 40;
        qreal width = 200;
        // Takes the width its parent gives instead of `width`.
        bool fillWidth = false;
        std::function<void()> onSearch;
    };
    explicit InputVeltaroSufix(Options o, QWidget* parent = nullptr);
    QLineEdit* editor() const { return edit_; }
    QToolButton* searchButton() const { return button_; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLineEdit* edit_ = nullptr;
    QToolButton* button_ = nullptr;
};
