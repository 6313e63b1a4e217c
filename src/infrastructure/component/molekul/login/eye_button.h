#pragma once
// The eye at the end of a password field: an open eye while the text is shown, a struck-out eye
// while it is hidden.
#include <QAbstractButton>

class EyeButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit EyeButton(QWidget* parent = nullptr);
    // Whether the field's text is shown (the open eye).
    void setRevealed(bool revealed);
    bool revealed() const { return revealed_; }
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool revealed_ = false;
};
