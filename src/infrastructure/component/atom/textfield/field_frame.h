#pragma once
// The decorated box of a text field: fill and outline by state (resting, focused, disabled,
// error), holding an optional prefix, the editor and an optional suffix.
#include <QColor>
#include <QWidget>

#include <optional>

#include "infrastructure/component/ion/size.h"

class FieldFrame : public QWidget {
    Q_OBJECT
public:
    struct Decoration {
        InputBorder border = styleBorder;           // base outline (error state uses its shape)
        std::optional<InputBorder> disabledShape;   // shape while disabled
        QColor resting = QColor(0, 0, 0, 97);
        QColor focused = QColor(0xFF3F3F3F);
        QColor disabled = QColor(0, 0, 0, 31);
        QColor error = QColor(0xFFD32F2F);
        bool filled = false;
        QColor fill;
        int paddingH = 12;
        int paddingV = 12;
    };
    explicit FieldFrame(Decoration d, QWidget* parent = nullptr);
    void setEditor(QWidget* editor, QWidget* prefix, QWidget* suffix);
    void setError(bool error);
    bool hasError() const { return error_; }
    const Decoration& decoration() const { return d_; }
    // The outline colour drawn now.
    QColor outlineColor() const;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    Decoration d_;
    QWidget* editor_ = nullptr;
    bool error_ = false;
};
