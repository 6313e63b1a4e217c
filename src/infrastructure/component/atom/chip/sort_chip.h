#pragma once
// The grey pill that shows the order in force over a list: the A-Z icon, the order's text and a
// close icon that clears it. Lists subclass it for their own order fields.
#include <QWidget>

#include <functional>

class QLabel;

class SortChip : public QWidget {
    Q_OBJECT
public:
    // The chip is named `name`, its text `name + "Text"` and its close icon `name + "Clear"`.
    SortChip(const QString& name, std::function<void()> onClear, QWidget* parent = nullptr);
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* text_;
};
