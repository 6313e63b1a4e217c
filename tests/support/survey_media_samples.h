#pragma once
// Media of the survey viewer's tests and benchmark, drawn here: pictures in any format Qt
// writes (PNG, JPEG, WebP, TIFF), and the fake back end's "/media/" files: one picture of each
// of those four formats, a picture that answers 404, a clip and a PDF.
#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

class FakeBackend;

namespace surveymediasamples {
// A 160 by 120 picture (or `size`) in `format` with `label` drawn on it.
QByteArray picture(const char* format, QColor colour, const QString& label = {}, QSize size = {160, 120});
// "/media/atap.png", "/media/IMG_01.JPEG", "/media/panel.webp", "/media/meter.tiff" (each
// 160 by 120), "/media/missing.jpg" (404), "/media/clip.mp4" (the bytes given) and
// "/media/report.pdf" (the bytes given).
void serve(FakeBackend& backend, const QByteArray& clip, const QByteArray& pdf);
}  // namespace surveymediasamples
