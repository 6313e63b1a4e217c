#pragma once
// One row of the address card: a small grey label above the value in bold.
#include <QWidget>

class QLabel;

class FormAddress : public QWidget {
    Q_OBJECT
public:
    FormAddress(const QString& label, const QString& value, QWidget* parent = nullptr);
    QLabel* valueLabel() const { return value_; }

private:
    QLabel* value_ = nullptr;
};
