#pragma once
// The one-time-code field: a row of square boxes, one digit each, over one hidden editor, so
// typing, deleting and pasting behave as in a single field. It shakes on its error signal.
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QVariantAnimation;
class ShakeSignal;
class TextEditingController;

class CodeField : public QWidget {
    Q_OBJECT
public:
    CodeField(int length, TextEditingController* controller, ShakeSignal* shake,
              std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);
    QLineEdit* editor() const { return editor_; }
    QString text() const;
    bool isShaking() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QRect boxRect(int index) const;
    int length_;
    QLineEdit* editor_;
    QVariantAnimation* shake_;
    qreal offset_ = 0;
};
