/*
 * Fetches pictures over HTTP and shares each decoded one between the views that show it. A load is
 * answered from a live weak entry, joins a fetch pending under the same key, or starts a new one.
 * The reply's handler decodes the bytes, keeps a weak entry if the group was not cleared
 * meanwhile, and hands the result to the waiters. The maps have no lock, so calls belong on the
 * thread of the shared HTTP client.
 */
#include "platform/image_cache.h"

#include "platform/http_client.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace qb {

namespace {

QImage decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Scaling while reading avoids holding the full picture: 4096 x 1024 is read as 2048 x 512.
    // The auto transform may swap the sides afterwards, which a square limit allows.
    if (size.isValid() && (size.width() > ImageCache::kMaxSide || size.height() > ImageCache::kMaxSide))
        reader.setScaledSize(size.scaled(ImageCache::kMaxSide, ImageCache::kMaxSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    // Covers formats whose size is unknown before decoding; these are decoded in full, then
    // shrunk.
    if (!image.isNull() && (image.width() > ImageCache::kMaxSide || image.height() > ImageCache::kMaxSide))
        image = image.scaled(ImageCache::kMaxSide, ImageCache::kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

bool loadable(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

}  // namespace

ImageCache& ImageCache::instance() {
    static ImageCache cache;
    return cache;
}

// The line break ends the group part, so clearing "Contact" cannot match a group "Contacts". A
// group name must not contain one itself.
QString ImageCache::keyOf(const QUrl& url, const QString& group) {
    return group + QLatin1Char('\n') + url.toString(QUrl::FullyEncoded);
}

Picture ImageCache::find(const QUrl& url, const QString& group) const {
    if (group.isEmpty()) return {};
    return entries_.value(keyOf(url, group)).lock();
}

int ImageCache::liveCount(const QString& group) const {
    const QString prefix = group + QLatin1Char('\n');
    int n = 0;
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
        if (it.key().startsWith(prefix) && !it.value().expired()) ++n;
    return n;
}

// Dropping the pending entry makes the next load() start its own request instead of joining the
// old one, and the raised generation stops the old reply from storing its picture.
void ImageCache::clear(const QString& group) {
    const QString prefix = group + QLatin1Char('\n');
    entries_.removeIf([&](const auto& it) { return it.key().startsWith(prefix); });
    pending_.removeIf([&](const auto& it) { return it.key().startsWith(prefix); });
    ++generation_[group];
}

void ImageCache::clearAll() {
    // Collected before the maps are emptied: a group known only by a fetch under way needs its
    // generation raised too.
    const QStringList groups = [&] {
        QStringList g;
        for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) g << it.key().section(QLatin1Char('\n'), 0, 0);
        for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) g << it.value()->group;
        g.removeDuplicates();
        return g;
    }();
    entries_.clear();
    pending_.clear();
    for (const QString& g : groups) ++generation_[g];
}

// `done` may run before this returns, for a refused address or a held picture. A null `context`
// counts as gone, so after a fetch its callback is skipped.
void ImageCache::load(const QUrl& url, const QString& group, QObject* context, Done done) {
    if (!loadable(url)) {
        done(nullptr);
        return;
    }
    const QString key = keyOf(url, group);
    if (Picture held = find(url, group)) {
        done(held);
        return;
    }
    // An address fetched for a group-less view is shared only while in flight.
    if (auto it = pending_.find(key); it != pending_.end()) {
        it.value()->waiters.push_back({context, std::move(done)});
        return;
    }
    auto pending = std::make_shared<Pending>();
    pending->group = group;
    pending->url = url;
    pending->waiters.push_back({context, std::move(done)});
    pending_.insert(key, pending);

    QNetworkRequest request(url);
    // No disk cache, and no token: pictures are public addresses.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = MyHttpOverrides::client()->get(request);
    // Captured by value: if this is 0 and a clear() makes it 1 before the reply, the picture is
    // handed out but not stored.
    const quint64 generation = generation_.value(group);
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, key, pending, generation] {
        const QString& group = pending->group;
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        Picture picture;
        // A redirect the shared client does not follow ends without an error, so the status test
        // is what makes a 302 a null picture. Status 0 means the reply carried no HTTP status.
        if (reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300))) {
            QImage image = decode(reply->readAll());
            if (!image.isNull()) picture = std::make_shared<const QImage>(std::move(image));
        }
        if (picture && !group.isEmpty() && generation_.value(group) == generation) entries_.insert(key, picture);
        finish(key, pending, std::move(picture));
    });
}

// Pointers are compared because, after a clear, a newer fetch may stand under the same key and
// must stay.
void ImageCache::finish(const QString& key, const std::shared_ptr<Pending>& pending, Picture picture) {
    // A clear while fetching detached this fetch: its waiters are still served.
    if (pending_.value(key) == pending) pending_.remove(key);
    // Taken out after the pending entry is gone, so a callback that calls load() again for a
    // failed address starts a new fetch rather than joining a list already being served.
    const std::vector<Waiter> waiters = std::move(pending->waiters);
    for (const Waiter& w : waiters)
        if (w.context) w.done(picture);
    // Dead weak entries of pictures nobody shows any more are dropped as fetches come back.
    entries_.removeIf([](const auto& it) { return it.value().expired(); });
}

}  // namespace qb
