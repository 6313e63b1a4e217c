/*
 * Stores maps of texts as JSON files, replacing each file whole through a temporary one. Reading
 * tries to move a damaged file aside; a path that can be neither opened nor moved goes into a
 * process-wide set, which makes saves to it fail until a read opens it. Saving falls back to the
 * existing file only for a removal. A process-wide fault hook can make single operations fail.
 */
#include "platform/store_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSet>

namespace qb {

namespace {
Q_LOGGING_CATEGORY(lcStore, "quorbit.store")

StoreFile::Fault& fault() {
    static StoreFile::Fault f;
    return f;
}

// Files that could be neither read nor moved aside: nothing the program kept may replace them.
QSet<QString>& unreadableInPlace() {
    static QSet<QString> paths;
    return paths;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Writes every byte or reports failure; unbuffered, so a full disk fails the write itself
// instead of a flush that nobody checks.
bool writeAll(QFileDevice& f, const QByteArray& bytes, bool failHalfWay) {
    // A simulated failure still writes half, so 9 bytes stop at 4, and then reports false.
    const qint64 size = failHalfWay ? bytes.size() / 2 : bytes.size();
    qint64 done = 0;
    while (done < size) {
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped;
        // zero or an error ends it, or it could spin forever.
        const qint64 n = f.write(bytes.constData() + done, size - done);
        if (n <= 0) return false;
        done += n;
    }
    return !failHalfWay;
}
}  // namespace

void StoreFile::setFault(Fault f) {
    fault() = std::move(f);
}

bool StoreFile::faulty(const QString& path, Op op) {
    return fault() && fault()(path, op);
}

bool StoreFile::replace(const QString& path, const QByteArray& bytes) {
    if (unreadableInPlace().contains(path)) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    // Never fall back to writing into the live file.
    f.setDirectWriteFallback(false);
    const bool fail = faulty(path, Op::Replace);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    // Owner-only before the first byte is written.
    f.setPermissions(kOwnerOnly);
    if (!writeAll(f, bytes, fail)) {
        // Cancelling makes the commit discard the temporary file, so the live one keeps its
        // content.
        f.cancelWriting();
        f.commit();
        return false;
    }
    if (!f.commit()) return false;
    QFile::setPermissions(path, kOwnerOnly);
    return true;
}

QHash<QString, QString> StoreFile::readTexts(const QString& path) {
    QHash<QString, QString> values;
    QFile f(path);
    if (!f.exists()) return values;
    if (faulty(path, Op::Read) || !f.open(QIODevice::ReadOnly)) {
        // Its values are not used, and the next save must not write over what it holds.
        if (keepAside(path, "cannot be read").isEmpty()) unreadableInPlace().insert(path);
        return values;
    }
    // The file opened, so saves may replace it again, even if its content turns out not to parse.
    unreadableInPlace().remove(path);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    f.close();
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        keepAside(path, "does not parse");
        return values;
    }
    const QJsonObject o = doc.object();
    bool allTexts = true;
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.value().isString()) values.insert(it.key(), it.value().toString());
        else allTexts = false;
    }
    if (!allTexts) keepAside(path, "holds a value that is not a text");
    return values;
}

bool StoreFile::saveTexts(const QString& path, const QHash<QString, QString>& values, bool removal) {
    QJsonObject o;
    for (auto it = values.begin(); it != values.end(); ++it) o.insert(it.key(), it.value());
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (replace(path, bytes)) return true;
    // An ordinary save gives up here with the old file whole; only a removal goes on, so that the
    // removed value does not stay on disk.
    if (!removal || unreadableInPlace().contains(path)) return false;
    const QFileInfo existing(path);
    if (!existing.exists()) return false;
    // Content that does not grow can reuse the file's space: over 40 bytes, 25 may be written in
    // place, 60 may not.
    if (bytes.size() <= existing.size() && !faulty(path, Op::Overwrite)) {
        QFile f(path);
        if (f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            // Truncating comes first, as shorter content would otherwise be followed by the old
            // tail.
            const bool ok = f.resize(0) && writeAll(f, bytes, false) && f.flush();
            f.close();
            if (ok) return true;
        }
    }
    // With values left, deleting would lose them too, so the save reports failure instead.
    return values.isEmpty() && !faulty(path, Op::Remove) && QFile::remove(path);
}

void StoreFile::makeOwnerOnlyFolder(const QString& dir) {
    if (QFileInfo::exists(dir) || !QDir().mkpath(dir)) return;
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString StoreFile::keepAside(const QString& path, const char* why) {
    // Milliseconds in the stamp tell apart files moved within one second; QFile::rename does not
    // replace an existing file.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString aside = path + QStringLiteral(".unreadable-") + stamp;
    const bool moved = !faulty(path, Op::Rename) && QFile::rename(path, aside);
    qCWarning(lcStore, "%s %s; %s", qPrintable(QFileInfo(path).fileName()), why,
              moved ? qPrintable("kept aside as " + QFileInfo(aside).fileName()) : "it could not be moved aside");
    return moved ? aside : QString();
}

}  // namespace qb
