#pragma once
// The inline spinner: a circular indicator in a padding of 8.
#include <QWidget>

#include <optional>

class CircularProgress;

class LoadingVeltaro : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<QRgb> color;  // absent: brand red
    };
    explicit LoadingVeltaro(Options o = {}, QWidget* parent = nullptr);
    CircularProgress* indicator() const { return indicator_; }

private:
    CircularProgress* indicator_;
};
