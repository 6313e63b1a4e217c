#pragma once
// A one-line title cut with an ellipsis at whatever width its parent gives it; the whole text
// stays in the tooltip and the "fullText" property.
#include "infrastructure/component/atom/label/kit_label.h"

class ElidedTitle : public KitLabel {
    Q_OBJECT
public:
    explicit ElidedTitle(const QString& text, QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QString full_;
};
