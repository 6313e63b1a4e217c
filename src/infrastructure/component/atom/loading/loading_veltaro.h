#pragma once
// The inline spinner: a circular indicator in a padding of 8.
#include <QWidget>

class CircularProgress;

class LoadingVeltaro : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QRgb color = 0xFFE11F26;
    };
    explicit LoadingVeltaro(Options o = {}, QWidget* parent = nullptr);
    CircularProgress* indicator() const { return indicator_; }

private:
    CircularProgress* indicator_;
};
