#pragma once
// One address fetched into a folder file as it arrives: the reply's signals are read here, where
// they become one awaitable outcome.
#include <QCoroTask>
#include <QString>
#include <QUrl>

namespace qb {

class FolderFileWriter;

// How a fetch ended.
struct FileFetch {
    enum class End {
        // The whole status-200 body is in the file and the file is committed.
        Saved,
        // Nothing came for the stall time.
        Stalled,
        // A redirect from https to http.
        InsecureRedirect,
        // The transfer or the file failed; `cause` names it.
        Failed,
        // A reply came whole with another status than 200 (`status`).
        Status,
        // The transfer ended without an error, but short of the length the server announced.
        Incomplete,
    };
    End end = End::Saved;
    QString cause;
    int status = 0;
};

// Fetches `url` (no bearer token; the program's download redirects followed, the last hop's
// status counts) into `file`, each chunk written as it arrives while the status is 200, so a
// large file is never held whole in memory. A transfer that receives nothing for `stallMs` is
// aborted; a failed write aborts it too. A status of 4xx or 5xx is told as that status, whatever
// the network layer made of it. The file is committed only when saved whole.
QCoro::Task<FileFetch> fetchIntoFile(QUrl url, FolderFileWriter& file, int stallMs);

}  // namespace qb
