#pragma once
// One value of a connection card section: the label in regular 12 above the value in semi-bold 12.
#include <QWidget>

class QLabel;

class Item : public QWidget {
    Q_OBJECT
public:
    Item(const QString& label, const QString& value, QWidget* parent = nullptr);
    QString label() const;
    QString value() const;

private:
    QLabel* label_ = nullptr;
    QLabel* value_ = nullptr;
};
