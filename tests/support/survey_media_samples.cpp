/*
 * Draws small labelled pictures in memory and registers them on a fake back end as scripted GET
 * replies, next to a missing file and the caller's clip and PDF bytes.
 */
#include "survey_media_samples.h"

#include "fake_backend.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace surveymediasamples {

QByteArray picture(const char* format, QColor colour, const QString& label, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    // A bar below the middle: at 160 by 120 it starts at (20, 60) and is 120 wide and 30 high. The
    // label goes in the upper half, clear of it.
    p.fillRect(QRect(size.width() / 8, size.height() / 2, size.width() * 3 / 4, size.height() / 4), QColor("#1A237E"));
    if (!label.isEmpty()) p.drawText(QRect(0, 0, size.width(), size.height() / 2), Qt::AlignCenter, label);
    // The painter must let go of the image before it is saved.
    p.end();
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // A format Qt has no writer plugin for leaves `bytes` empty.
    image.save(&out, format);
    return bytes;
}

void serve(FakeBackend& backend, const QByteArray& clip, const QByteArray& pdf) {
    const struct {
        const char* path;
        const char* format;
        const char* type;
        const char* colour;
    } pictures[] = {{"/media/atap.png", "PNG", "image/png", "#81D4FA"},
                    {"/media/IMG_01.JPEG", "JPEG", "image/jpeg", "#A5D6A7"},
                    {"/media/panel.webp", "WEBP", "image/webp", "#FFE082"},
                    {"/media/meter.tiff", "TIFF", "image/tiff", "#F8BBD0"}};
    for (const auto& pic : pictures) {
        ScriptedReply r;
        // The format name doubles as the label, so a shown picture tells which file it came from.
        r.body = picture(pic.format, QColor(pic.colour), QString::fromLatin1(pic.format));
        r.contentType = pic.type;
        backend.on("GET", pic.path, r);
    }
    ScriptedReply missing;
    missing.status = 404;
    missing.body = "not found";
    missing.contentType = "text/plain";
    backend.on("GET", "/media/missing.jpg", missing);
    ScriptedReply video;
    video.body = clip;
    video.contentType = "video/mp4";
    backend.on("GET", "/media/clip.mp4", video);
    ScriptedReply document;
    document.body = pdf;
    document.contentType = "application/pdf";
    backend.on("GET", "/media/report.pdf", document);
}

}  // namespace surveymediasamples
