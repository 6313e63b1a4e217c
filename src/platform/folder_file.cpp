#include "platform/folder_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace qb {

namespace {

QString& writeDeviceForTests() {
    static QString path;
    return path;
}

bool unsafeNameChar(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("\\/:*?\"<>|").contains(c);
}

// The resolved form of a folder; empty when it does not exist.
QString resolvedFolder(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// The temporary files of the writers now open, in this program: never taken for leftovers.
QMutex& openPartsMutex() {
    static QMutex m;
    return m;
}
QSet<QString>& openParts() {
    static QSet<QString> parts;
    return parts;
}

void setPartOpen(const QString& path, bool open) {
    if (path.isEmpty()) return;
    QMutexLocker lock(&openPartsMutex());
    if (open) openParts().insert(path);
    else openParts().remove(path);
}

// A download cut short by the end of the program leaves its temporary file: the next writer into
// the folder removes the writer's own ones (by their exact name pattern) once an hour old, so a
// download still running elsewhere, which keeps its file fresh, is never touched.
void removeLeftoverParts(const QString& dir) {
    static const QRegularExpression pattern(QStringLiteral("^download-[0-9a-f]{8}\\.part$"));
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QFileInfoList entries = QDir(dir).entryInfoList({QStringLiteral("download-*.part")},
                                                          QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!pattern.match(entry.fileName()).hasMatch() || entry.isSymLink()) continue;
        if (entry.lastModified().toUTC() >= hourAgo) continue;
        {
            QMutexLocker lock(&openPartsMutex());
            if (openParts().contains(entry.absoluteFilePath())) continue;
        }
        QFile::remove(entry.absoluteFilePath());
    }
}

// Every byte or the cause. Unbuffered, so a full disk fails the write itself.
QString writeEvery(QFile& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return file.errorString();
        done += n;
    }
    return QString();
}

}  // namespace

QString folderFileName(const QString& name) {
    QString out = name;
    for (QChar& c : out)
        if (unsafeNameChar(c)) c = u'_';
    if (out.isEmpty() || out == u"." || out == u"..") return QStringLiteral("download");
    if (out.startsWith(u'.')) out.prepend(u'_');
    return out;
}

struct FolderFileWriter::State {
    QString folder;
    QString name;
    QString resolved;  // the folder, resolved when the file was opened
    QFile temp;
    QFile device;      // the test seam's target
    QString failure;
    bool committed = false;

    QString fail(const QString& cause) {
        if (failure.isEmpty()) failure = cause;
        discard();
        return failure;
    }
    void discard() {
        if (temp.isOpen()) temp.close();
        if (device.isOpen()) device.close();
        if (!temp.fileName().isEmpty() && !committed) QFile::remove(temp.fileName());
        setPartOpen(temp.fileName(), false);
        temp.setFileName(QString());
    }
};

FolderFileWriter::FolderFileWriter(const QString& folder, const QString& name) : d(std::make_unique<State>()) {
    d->folder = folder;
    d->name = name;
}

FolderFileWriter::~FolderFileWriter() {
    cancel();
}

bool FolderFileWriter::isOpen() const {
    return d->temp.isOpen();
}

QString FolderFileWriter::temporaryPath() const {
    return d->temp.isOpen() ? d->temp.fileName() : QString();
}

void FolderFileWriter::setWriteDeviceForTests(const QString& path) {
    writeDeviceForTests() = path;
}

QString FolderFileWriter::open() {
    if (!d->failure.isEmpty()) return d->failure;
    if (d->temp.isOpen()) return QString();
    if (d->name.isEmpty() || d->name == u"." || d->name == u".." || d->name.contains(u'/') ||
        d->name.contains(u'\\'))
        return d->fail(QStringLiteral("not a plain file name"));
    d->resolved = resolvedFolder(d->folder);
    // A missing folder fails below with the system's own cause.
    const QString dir = d->resolved.isEmpty() ? QDir(d->folder).absolutePath() : d->resolved;
    if (!d->resolved.isEmpty()) removeLeftoverParts(dir);
    // A name of our own, made only if nothing has it: never a file or link already there.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString part = QStringLiteral("download-%1.part")
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        d->temp.setFileName(dir + u'/' + part);
        if (d->temp.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            setPartOpen(d->temp.fileName(), true);
            break;
        }
        if (QFileInfo(d->temp.fileName()).exists() || QFileInfo(d->temp.fileName()).isSymLink()) continue;
        const QString cause = d->temp.errorString();
        d->temp.setFileName(QString());
        return d->fail(cause);
    }
    if (!d->temp.isOpen()) {
        d->temp.setFileName(QString());
        return d->fail(QStringLiteral("no temporary file could be made"));
    }
    if (!writeDeviceForTests().isEmpty()) {
        d->device.setFileName(writeDeviceForTests());
        if (!d->device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return d->fail(d->device.errorString());
    }
    return QString();
}

QString FolderFileWriter::write(const QByteArray& bytes) {
    if (const QString cause = open(); !cause.isEmpty()) return cause;
    const QString cause = writeEvery(d->device.isOpen() ? d->device : d->temp, bytes);
    return cause.isEmpty() ? QString() : d->fail(cause);
}

QString FolderFileWriter::commit() {
    if (const QString cause = open(); !cause.isEmpty()) return cause;
    if (!d->temp.flush()) return d->fail(d->temp.errorString());
#ifdef Q_OS_UNIX
    if (::fsync(d->temp.handle()) != 0) return d->fail(QString::fromLocal8Bit(std::strerror(errno)));
#endif
    const QString tempPath = d->temp.fileName();
    d->temp.close();
    if (d->device.isOpen()) d->device.close();
    // Resolved paths, not path text: the temporary file and the target's folder are still the
    // folder the file was opened in (a folder swapped for a link meanwhile writes nothing).
    const QString target = d->resolved + u'/' + d->name;
    if (d->resolved.isEmpty() || resolvedFolder(d->folder) != d->resolved ||
        QFileInfo(tempPath).canonicalPath() != d->resolved ||
        resolvedFolder(QFileInfo(target).absolutePath()) != d->resolved)
        return d->fail(QStringLiteral("the file would land outside the chosen folder"));
    // A rename replaces the directory entry itself: a link of the name is replaced, never
    // followed; a folder of the name fails with the system's cause.
    std::error_code error;
    std::filesystem::rename(nativePath(tempPath), nativePath(target), error);
    if (error) return d->fail(QString::fromStdString(error.message()));
    d->committed = true;
    setPartOpen(tempPath, false);
    d->temp.setFileName(QString());
    return QString();
}

void FolderFileWriter::cancel() {
    if (!d->committed) d->discard();
}

QString writeFolderFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    FolderFileWriter file(folder, name);
    if (const QString cause = file.write(bytes); !cause.isEmpty()) return cause;
    return file.commit();
}

}  // namespace qb
