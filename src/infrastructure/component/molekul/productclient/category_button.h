#pragma once
// A main-category button of the catalogue: filled in the category's colour, a white bar over the
// label when selected.
#include <QAbstractButton>

#include <functional>

class CategoryButton : public QAbstractButton {
    Q_OBJECT
public:
    CategoryButton(const QString& label, std::function<void()> onTap, bool selected, QWidget* parent = nullptr);
    bool isSelected() const { return selected_; }
    QColor background() const;
    QSize sizeHint() const override { return {120, 48}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool selected_;
};
