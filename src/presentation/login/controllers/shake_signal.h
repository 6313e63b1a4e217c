#pragma once
// The error signal of a code field: each emission makes the field shake.
#include <QObject>

class ShakeSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void notify() { emit shake(); }

signals:
    void shake();
};
