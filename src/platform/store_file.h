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
        Overwrite,  // the existing file written in place (only after a removal)
        Remove,     // the file unlinked
        Read,       // the file opened for reading (its permissions refuse it)
        Rename,     // the file moved aside
    };

    // Replaces `path` with `bytes`; false (and the previous file unchanged) on any failure.
    static bool replace(const QString& path, const QByteArray& bytes);

    // A JSON object of texts. A file that cannot be read (its permissions), does not parse, or
    // holds anything but texts, is kept aside under a time-stamped name (the texts it holds are
    // still returned); a missing file is empty. One that cannot be read nor moved aside is never
    // written over: saves to it fail until a later read succeeds.
    static QHash<QString, QString> readTexts(const QString& path);
    // Saves the texts by `replace`. After a removal, where the folder takes no new file, the
    // content is written into the existing file when it is not larger (so it cannot be cut short
    // by a full disk), or the file is deleted when nothing is left: the removal sticks.
    static bool saveTexts(const QString& path, const QHash<QString, QString>& values, bool removal);
    // Renames `path` to "<path>.unreadable-<UTC time stamp>" and logs one line; the new name.
    static QString keepAside(const QString& path, const char* why);
    // Creates `dir` (and its parents) when missing, the folder itself owner-only (0700): the
    // stores and the object box hold the user's e-mail, id, role and tasks.
    static void makeOwnerOnlyFolder(const QString& dir);

    // Test seam: when set, an operation for which it answers true fails the way a full disk or
    // a read-only folder makes it fail (a replace after half of its bytes).
    using Fault = std::function<bool(const QString& path, Op op)>;
    static void setFault(Fault fault);

    static bool faulty(const QString& path, Op op);
};

}  // namespace qb
