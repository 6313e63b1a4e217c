#pragma once
// One row of the bill summary: the label, the TOTAL and the YEARLY figure, the label column three
// times as wide as each number column, the numbers right-aligned. A yearly "NaN" shows "0".
#include <QWidget>

class QLabel;

class ItemSummary : public QWidget {
    Q_OBJECT
public:
    ItemSummary(const QString& label, const QString& total, const QString& yearly, bool heading = false,
                QWidget* parent = nullptr);
    QString total() const;
    QString yearly() const;

private:
    QLabel* total_ = nullptr;
    QLabel* yearly_ = nullptr;
};
