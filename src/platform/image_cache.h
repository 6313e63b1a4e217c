#pragma once
// The program's one memory cache of network pictures, in named groups ("Profil", "Contact",
// "GridPicture", ...). An entry lives only while some view holds its picture: the cache keeps a
// weak reference, so a picture leaves memory with the last view that shows it. Nothing is ever
// written to disk, and fetches carry no credentials.
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace qb {

// A decoded picture shared by the views that show it; null means it could not be loaded.
using Picture = std::shared_ptr<const QImage>;

class ImageCache {
public:
    using Done = std::function<void(Picture)>;

    static ImageCache& instance();

    // Hands the picture of `url` to `done`, at once when the group holds it, otherwise once
    // fetched; never after `context` is gone. Requests for one address while it is being fetched
    // share the fetch. An empty `group` fetches without keeping the picture. Only http and https
    // addresses load; anything else fails without a request.
    void load(const QUrl& url, const QString& group, QObject* context, Done done);

    // The picture the group holds for `url`, or null.
    Picture find(const QUrl& url, const QString& group) const;

    // Forgets the group's pictures, so the next load fetches them anew (views keep theirs, and
    // fetches under way still reach their views).
    void clear(const QString& group);
    void clearAll();

    // Pictures of the group still held by some view.
    int liveCount(const QString& group) const;

    // Decoded pictures larger than this on either side are scaled down, so one huge upload
    // cannot take the memory of hundreds of thumbnails.
    static constexpr int kMaxSide = 2048;

private:
    ImageCache() = default;
    struct Waiter {
        QPointer<QObject> context;
        Done done;
    };
    struct Pending {
        QString group;
        QUrl url;
        std::vector<Waiter> waiters;
    };
    static QString keyOf(const QUrl& url, const QString& group);
    void finish(const QString& key, const std::shared_ptr<Pending>& pending, Picture picture);

    QHash<QString, std::weak_ptr<const QImage>> entries_;
    QHash<QString, std::shared_ptr<Pending>> pending_;
    // Bumped by clear(): a fetch started before a clear hands its picture out but keeps nothing.
    QHash<QString, quint64> generation_;
};

}  // namespace qb
