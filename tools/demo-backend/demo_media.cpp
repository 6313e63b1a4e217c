/*
 * Makes complete files in memory and returns their bytes. Pictures and video frames are painted
 * and encoded by Qt, while the PDF and the AVI around the frames are put together by hand. Their
 * lengths and offsets are taken from the bytes already written, so the order of the appends
 * matters. The functions share no state.
 */
#include "demo_media.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QtEndian>

namespace demomedia {

QByteArray picture(const QColor& sky, const QString& caption) {
    QImage image(640, 420, QImage::Format_RGB32);
    image.fill(sky);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor("#F4B400"));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(540, 90), 45, 45);
    p.setBrush(QColor("#8D6E63"));
    p.drawPolygon(QPolygon({QPoint(80, 300), QPoint(320, 140), QPoint(560, 300)}));
    p.setBrush(QColor("#1A237E"));
    // The lower corners move 90 per panel and the upper ones 70, so the panels spread towards the
    // viewer: the first stands on 150 to 230, the last on 420 to 500.
    for (int i = 0; i < 4; ++i) p.drawPolygon(QPolygon({QPoint(150 + 90 * i, 280), QPoint(200 + 70 * i, 230), QPoint(265 + 70 * i, 230), QPoint(230 + 90 * i, 280)}));
    p.setBrush(QColor("#ECEFF1"));
    p.drawRect(0, 300, 640, 120);
    // The shapes were drawn without a pen, and text needs one to show.
    p.setPen(Qt::black);
    p.setFont(QFont("Sans", 20));
    p.drawText(QRect(0, 330, 640, 60), Qt::AlignCenter, caption);
    p.end();
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

// Both texts go into bracketed PDF strings as they are, so pass Latin-1 text without backslashes
// or unpaired brackets.
QByteArray pdf(const QString& title, const QString& line) {
    // PDF counts upwards from the bottom of the page, so -34 puts the second line below the first,
    // at 726.
    const QByteArray stream = "BT /F1 20 Tf 60 760 Td (" + title.toLatin1() + ") Tj 0 -34 Td /F1 12 Tf (" +
                              line.toLatin1() + ") Tj ET";
    // An object's number is its place here plus one, and references such as "4 0 R" rely on that
    // order.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Noted before the object is written; the first starts at 9, right after the header line.
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // The count includes the free entry 0, so five objects give 6.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry has to be exactly 20 bytes, hence the padding to ten digits and the space before
    // the line break.
    for (auto o : offsets) out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// A two-second Motion-JPEG AVI: a sun crossing a roof, drawn frame by frame.
QByteArray video() {
    const int w = 320, h = 240, fps = 10, frames = 20;
    // RIFF numbers are little-endian on every machine.
    auto u32 = [](QByteArray& b, quint32 v) { v = qToLittleEndian(v); b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](QByteArray& b, quint16 v) { v = qToLittleEndian(v); b.append(reinterpret_cast<const char*>(&v), 2); };
    // The size field leaves out the padding byte that keeps chunks even: 5 bytes of data give size
    // 5 and 14 bytes in all.
    auto chunk = [&](const char* id, const QByteArray& data) {
        QByteArray c(id, 4);
        u32(c, quint32(data.size()));
        c += data;
        if (data.size() % 2) c += '\0';
        return c;
    };
    auto list = [&](const char* type, const QByteArray& data) { return chunk("LIST", QByteArray(type, 4) + data); };

    // Starts with its list type because index offsets are counted from that word.
    QByteArray movi = "movi", index;
    for (int i = 0; i < frames; ++i) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor("#90CAF9"));
        QPainter p(&image);
        p.setBrush(QColor("#F4B400"));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(20 + i * 14, 60), 22, 22);
        p.setBrush(QColor("#1A237E"));
        p.drawRect(40, 150, 240, 60);
        p.end();
        QByteArray jpeg;
        QBuffer out(&jpeg);
        out.open(QIODevice::WriteOnly);
        image.save(&out, "JPG", 70);
        QByteArray entry("00dc", 4);
        // Each frame is a full JPEG, so each is marked as a key frame.
        u32(entry, 0x10);
        // Taken before the frame is appended, so the first offset is 4.
        u32(entry, quint32(movi.size()));
        u32(entry, quint32(jpeg.size()));
        index += entry;
        movi += chunk("00dc", jpeg);
    }
    QByteArray avih;
    // Starts with the microseconds per frame, 1000000 / 10 = 100000; 0x10 announces the index.
    for (quint32 v : {quint32(1000000 / fps), 0u, 0u, 0x10u, quint32(frames), 0u, 1u, 0u, quint32(w), quint32(h), 0u, 0u, 0u, 0u})
        u32(avih, v);
    QByteArray strh = "vidsMJPG";
    u32(strh, 0);
    u16(strh, 0);
    u16(strh, 0);
    // Rate over scale, 10 / 1, has to agree with the frame time above.
    for (quint32 v : {0u, 1u, quint32(fps), 0u, quint32(frames), 0u, 0xFFFFFFFFu, 0u}) u32(strh, v);
    for (quint16 v : {quint16(0), quint16(0), quint16(w), quint16(h)}) u16(strh, v);
    QByteArray strf;
    // The size of this header itself: the fields up to the last zero add up to 40 bytes.
    u32(strf, 40);
    u32(strf, w);
    u32(strf, h);
    u16(strf, 1);
    u16(strf, 24);
    strf += "MJPG";
    for (quint32 v : {quint32(w * h * 3), 0u, 0u, 0u, 0u}) u32(strf, v);
    const QByteArray hdrl = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    // The frame data already begins with its type, so it is wrapped by chunk() and not by list().
    const QByteArray body = QByteArray("AVI ") + hdrl + chunk("LIST", movi) + chunk("idx1", index);
    QByteArray riff("RIFF", 4);
    u32(riff, quint32(body.size()));
    return riff + body;
}

}  // namespace demomedia
