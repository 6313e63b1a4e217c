/*
 * Builds texts that look like markup, plants them in JSON records, and reads a widget tree to see
 * whether they come out as literal characters. A sample is recognised by its marker in the text a
 * widget holds, then judged by whether the text drawn contains everything typed up to that marker.
 * read() gathers faults and found samples in one Report; check() lets pending events run first,
 * then turns that report into a message and adds the samples that never showed properly. The texts
 * and the checks draw on the same sample list, so both sides agree on what was typed.
 */
#include "typed_text.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWidget>

namespace typedtext {

namespace {

// A word of each typed text that survives any casing a screen gives a name; compared in lower case.
struct Sample {
    // The key put into Report::found, and the word check() uses for a sample it misses.
    const char* name;
    QString text;
    // Must be lower case and stand in `text` exactly so: it is searched for both in lower-cased
    // widget text and in the text as typed.
    QString marker;
};

const QString& picturePath() {
    // Static, so the folder and its picture last until the program ends; a label that did read the
    // markup could then really load the file and grow by it.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qb-typed-XXXXXX"));
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("typed1.png"));
        QImage image(kPictureSide, kPictureSide, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(p);
        return p;
    }();
    return path;
}

QList<Sample> samples() {
    return {{"bold", bold(), QStringLiteral("bold1")},
            {"picture", picture(), QStringLiteral("typed1.png")},
            {"heading", heading(), QStringLiteral("locked1")}};
}

// Without any white space: a label may break a long text into lines where it was typed with none.
QString comparable(const QString& s) {
    // Lower-casing both sides lets a screen that capitalises names pass, and also evens out the
    // random letters in the picture's folder name.
    QString out = s.toLower();
    out.removeIf([](QChar c) { return c.isSpace(); });
    return out;
}

// The typed text up to its marker: what must be drawn wherever the marker is held.
QString typedUpToMarker(const Sample& s) {
    // For the bold text this gives "<b>bold1", for the heading "<h1style=\"color:red\">locked1".
    // What follows the marker is not compared, so a screen may cut the tail short.
    return comparable(s.text.left(s.text.indexOf(s.marker) + s.marker.size()));
}

// `raw` is what the widget holds and `shown` what it draws. If "<b>bold1</b> and <i>x</i>" is
// drawn as "bold1 and x", the marker is held but "<b>bold1" is not drawn, which is a fault. A text
// holding several samples is judged for each on its own.
void readText(const QString& where, const QString& raw, const QString& shown, Report& r) {
    const QString held = raw.toLower();
    const QString drawn = comparable(shown);
    for (const Sample& s : samples()) {
        if (!held.contains(s.marker)) continue;
        if (drawn.contains(typedUpToMarker(s))) r.found.insert(QString::fromLatin1(s.name));
        else r.faults << where + QStringLiteral(": shows \"") + shown + QStringLiteral("\" of \"") + raw + u'"';
    }
}

bool holdsAMarker(const QString& raw) {
    const QString held = raw.toLower();
    for (const Sample& s : samples())
        if (held.contains(s.marker)) return true;
    return false;
}

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

}  // namespace

QString bold() { return QStringLiteral("<b>bold1</b> and <i>x</i>"); }
QString picture() { return QStringLiteral("<img src=\"%1\">").arg(picturePath()); }
QString heading() { return QStringLiteral("<h1 style=\"color:red\">locked1 account</h1>"); }
QString all() { return bold() + u' ' + picture() + u' ' + heading(); }

// Walks arrays and objects depth first and hands back the changed copy. Only a string directly
// under a named key is replaced: a number there stays, and so do bare strings inside an array
// under that key.
qb::Json typedRecord(qb::Json record, const QStringList& keys) {
    if (record.is_array()) {
        for (auto& item : record) item = typedRecord(std::move(item), keys);
    } else if (record.is_object()) {
        for (auto it = record.begin(); it != record.end(); ++it) {
            if (it.value().is_string() && keys.contains(QString::fromStdString(it.key()))) it.value() = all().toStdString();
            else it.value() = typedRecord(std::move(it.value()), keys);
        }
    }
    return record;
}

QString shownText(const QString& text, bool plain) {
    if (plain) return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

Report read(const QWidget* root) {
    Report r;
    if (!root) return r;
    QList<const QWidget*> widgets{root};
    for (const QWidget* w : root->findChildren<QWidget*>()) widgets << w;
    for (const QWidget* w : widgets) {
        // Visibility is asked relative to the root, so a root that is not on screen itself can
        // still be read, while widgets on its hidden parts are left out along with their tooltips.
        if (w != root && !w->isVisibleTo(root)) continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            const QString raw = l->text();
            // Automatic format is settled by the same guess QLabel makes, so the text is judged as
            // the label would draw it.
            const bool plain = l->textFormat() == Qt::PlainText ||
                               (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(raw));
            readText(nameOf(w), raw, shownText(raw, plain), r);
            if (holdsAMarker(raw) && l->sizeHint().height() >= kPictureSide)
                r.faults << nameOf(w) + QStringLiteral(": as high as the picture (%1)").arg(l->sizeHint().height());
        }
        const QString tip = w->toolTip();
        if (holdsAMarker(tip)) readText(nameOf(w) + QStringLiteral(" tooltip"), tip, shownText(tip, !Qt::mightBeRichText(tip)), r);
        // The tooltips an item view shows of its cells.
        const auto* view = qobject_cast<const QAbstractItemView*>(w);
        const QAbstractItemModel* model = view ? view->model() : nullptr;
        // Reads the top level of the model only, and at most its first 200 rows.
        for (int row = 0; model && row < qMin(model->rowCount(), 200); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QString cell = model->index(row, column).data(Qt::ToolTipRole).toString();
                if (holdsAMarker(cell))
                    readText(nameOf(w) + QStringLiteral(" cell tooltip"), cell, shownText(cell, !Qt::mightBeRichText(cell)), r);
            }
    }
    return r;
}

QString check(const QWidget* root) {
    if (!root) return QStringLiteral("no page to read");
    QCoreApplication::processEvents();  // the labels laid out as shown
    const Report r = read(root);
    QStringList out = r.faults;
    // A sample drawn wrongly everywhere is reported twice, as a fault and as missing; one drawn
    // right in one place and wrong in another gives the fault alone.
    for (const Sample& s : samples())
        if (!r.found.contains(QString::fromLatin1(s.name))) out << QStringLiteral("no label or tooltip shows the %1 text").arg(QString::fromLatin1(s.name));
    return out.join(u'\n');
}

}  // namespace typedtext
