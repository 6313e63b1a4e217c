#pragma once
// Files the program writes for the user into a folder they chose (downloads, exports): the rule
// for the name a server gives, and the one writer such files go through.
#include <QString>
#include <QtGlobal>

#include <memory>

class QByteArray;

namespace qb {

// The name a server-given file name is saved under: control characters and \ / : * ? " < > |
// become "_"; "", "." and ".." become "download"; a name beginning with "." gets "_" in front, so
// a saved file never replaces a hidden file of the folder (".profile"). Never a path separator.
QString folderFileName(const QString& name);

// Writes one file into a folder. The bytes go to a temporary file in the folder as they come,
// which is renamed over the target only when whole (a file already of that name is replaced
// atomically). The target is never written through: a symbolic link of its name is replaced by
// the new file, and nothing outside the folder (compared as resolved paths) is touched. A failure
// gives its cause as text and leaves no part of the file behind.
class FolderFileWriter {
public:
    // `name` is used as it is: pass it through folderFileName first.
    FolderFileWriter(const QString& folder, const QString& name);
    ~FolderFileWriter();  // removes the temporary file unless committed
    FolderFileWriter(const FolderFileWriter&) = delete;
    FolderFileWriter& operator=(const FolderFileWriter&) = delete;

    // Each returns the cause of a failure, or an empty text; after a failure the temporary file
    // is gone and every later call fails with the same cause.
    QString open();
    QString write(const QByteArray& bytes);  // opens first when needed
    QString commit();                        // opens first when needed (an empty file)
    void cancel();

    bool isOpen() const;
    // The temporary file while one is open (tests watch it grow).
    QString temporaryPath() const;

    // Test seam: when set, the bytes are written to this path (a device such as "/dev/full", a
    // full disk) instead of the temporary file, which is still made and removed as usual.
    static void setWriteDeviceForTests(const QString& path);

private:
    struct State;
    std::unique_ptr<State> d;
};

// A whole file at once (an export held in memory): the writer's steps; the cause or "".
QString writeFolderFile(const QString& folder, const QString& name, const QByteArray& bytes);

}  // namespace qb
