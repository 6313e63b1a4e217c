#pragma once
// Writing and reading the small files of the local stores. A write replaces the whole file or
// leaves the previous one whole: unbuffered, every byte checked, flushed to disk, then renamed
// over the old file. Files are owner-only (0600): they hold the user's e-mail, id and token.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace qb {

class StoreFile {
public:
    enum class Op {
        Replace,    // a new file renamed over the old one
        Overwrite,  // the existing file written in place (only to make a file hold less)
        Remove,     // the file unlinked
    };

    // Replaces `path` with `bytes`; false (and the previous file unchanged) on any failure.
    static bool replace(const QString& path, const QByteArray& bytes);
    // For removals: replaces the file, and where the folder refuses new files, writes the smaller
    // content into the existing file, or deletes it. Any of these makes the removal stick.
    static bool shrink(const QString& path, const QByteArray& bytes);

    // A JSON object of texts. A file that does not parse, or holds anything but texts, is kept
    // aside under a time-stamped name (the texts it holds are still returned); a missing file
    // is empty.
    static QHash<QString, QString> readTexts(const QString& path);
    static QByteArray writeTexts(const QHash<QString, QString>& values);
    // Renames `path` to "<path>.unreadable-<UTC time stamp>" and logs one line; the new name.
    static QString keepAside(const QString& path, const char* why);

    // Test seam: when set, an operation for which it answers true fails the way a full disk or
    // a read-only folder makes it fail (a replace after half of its bytes).
    using Fault = std::function<bool(const QString& path, Op op)>;
    static void setFault(Fault fault);

    static bool faulty(const QString& path, Op op);
};

}  // namespace qb
