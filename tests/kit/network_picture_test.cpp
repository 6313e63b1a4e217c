// The memory cache of network pictures and the picture view over it.
#include <QLabel>
#include <QtTest>

#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "platform/image_cache.h"
#include "fake_backend.h"
#include "kit_test_support.h"
#include "test_registry.h"

namespace {

using kittest::pngBytes;

// The defaults give a good 8 x 8 PNG with status 200. The content type stays image/png for any
// body, so the "not a picture" reply has to fail on its bytes and not on its type.
ScriptedReply picture(QByteArray body = pngBytes(), int status = 200) {
    ScriptedReply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = "image/png";
    return r;
}

}  // namespace

// Runs picture views against a local backend and the process-wide image cache. The number of
// requests the backend saw tells a cache hit from a fetch, so both cache and request log must be
// emptied between slots.
class NetworkPictureTest : public QObject {
    Q_OBJECT
    FakeBackend backend_;
    qb::ImageCache& cache() { return qb::ImageCache::instance(); }
    // Takes the path without a leading slash, because the base address already ends in one:
    // at("a.png") reaches the route "/a.png".
    QString at(const char* path) const { return backend_.baseUrl() + QLatin1String(path); }

private slots:
    // The routes are set once and stay for the whole run, since init() clears the recorded
    // requests and not the replies.
    void initTestCase() {
        QVERIFY(backend_.start());
        backend_.on("GET", "/a.png", picture());
        backend_.on("GET", "/missing.png", picture("gone", 404));
        backend_.on("GET", "/text.png", picture("not a picture"));
        backend_.on("GET", "/huge.png", picture(pngBytes({3000, 1000})));
    }
    // QtTest calls this before each slot and each data row. Without it a picture or request left
    // by an earlier slot would upset the counts.
    void init() {
        cache().clearAll();
        backend_.clearRequests();
    }

    // Views of one group share one fetch and one decoded picture; it leaves memory with the last.
    void aGroupSharesAPictureWhileAViewHoldsIt() {
        auto first = std::make_unique<NetworkPicture>();
        auto second = std::make_unique<NetworkPicture>();
        first->setCacheGroup("G");
        second->setCacheGroup("G");
        first->setUrl(at("a.png"));
        second->setUrl(at("a.png"));
        QTRY_COMPARE(second->state(), ImageLoadState::Completed);
        // This compare does not wait: one fetch serves both views, so the first must be done by
        // the time the second is.
        QCOMPARE(first->state(), ImageLoadState::Completed);
        QCOMPARE(backend_.requestsTo("/a.png").size(), 1);
        // liveCount counts pictures and not views, so two views of one address give 1.
        QCOMPARE(cache().liveCount("G"), 1);

        NetworkPicture third;
        third.setCacheGroup("G");
        third.setUrl(at("a.png"));
        QCOMPARE(third.state(), ImageLoadState::Completed);  // straight from memory
        QCOMPARE(backend_.requestsTo("/a.png").size(), 1);

        first.reset();
        second.reset();
        // The third view alone now holds the picture. Giving it an empty address releases that
        // last hold, and the count drops to 0.
        QCOMPARE(cache().liveCount("G"), 1);
        third.setUrl(QString());
        QCOMPARE(cache().liveCount("G"), 0);
        QVERIFY(!cache().find(QUrl(at("a.png")), "G"));
    }

    void groupsAreSeparateAndClearedOneByOne() {
        NetworkAvatar profil, contact;
        profil.setCacheGroup("Profil");
        contact.setCacheGroup("Contact");
        profil.setUrl(at("a.png"));
        contact.setUrl(at("a.png"));
        QTRY_COMPARE(profil.state(), ImageLoadState::Completed);
        QTRY_COMPARE(contact.state(), ImageLoadState::Completed);
        // The group is part of the cache key, so the same address in two groups is fetched twice.
        QCOMPARE(backend_.requestsTo("/a.png").size(), 2);

        cache().clear("Profil");
        QVERIFY(!cache().find(QUrl(at("a.png")), "Profil"));
        QVERIFY(cache().find(QUrl(at("a.png")), "Contact"));
        QVERIFY(!profil.showsPlaceholder());  // the view keeps what it shows

        NetworkAvatar again;
        again.setCacheGroup("Profil");
        again.setUrl(at("a.png"));
        QTRY_COMPARE(again.state(), ImageLoadState::Completed);
        // The profil view still shows its picture, but a cleared group no longer offers it to
        // others, hence the third request.
        QCOMPARE(backend_.requestsTo("/a.png").size(), 3);
    }

    // A clear during a fetch: the waiting view still gets its picture, the group keeps nothing.
    void aClearDuringAFetchKeepsNothing() {
        NetworkPicture view;
        view.setCacheGroup("Profil");
        view.setUrl(at("a.png"));
        // The event loop has not run since setUrl, so the reply cannot have been handled yet and
        // the clear falls inside the fetch.
        cache().clear("Profil");
        QTRY_COMPARE(view.state(), ImageLoadState::Completed);
        QVERIFY(!cache().find(QUrl(at("a.png")), "Profil"));
    }

    void withoutAGroupNothingIsKept() {
        NetworkPicture a, b;
        a.setUrl(at("a.png"));
        QTRY_COMPARE(a.state(), ImageLoadState::Completed);
        // The first view is complete and still alive here, so a second request proves that nothing
        // was shared.
        b.setUrl(at("a.png"));
        QTRY_COMPARE(b.state(), ImageLoadState::Completed);
        QCOMPARE(backend_.requestsTo("/a.png").size(), 2);
        QCOMPARE(cache().liveCount(QString()), 0);
        // Picture requests must go out without the Authorization header.
        QVERIFY(backend_.last().header("Authorization").isEmpty());
    }

    void failures_data() {
        QTest::addColumn<QString>("url");
        // How many requests one setUrl causes at the backend. Addresses with another scheme and
        // the literal text "null" must fail before any request, hence 0.
        QTest::addColumn<int>("requests");
        QTest::newRow("404") << "missing.png" << 1;
        QTest::newRow("not a picture") << "text.png" << 1;
        QTest::newRow("file address") << "file:///etc/hostname" << 0;
        QTest::newRow("ftp address") << "ftp://127.0.0.1/a.png" << 0;
        QTest::newRow("no address at all") << "null" << 0;
    }
    void failures() {
        QFETCH(QString, url);
        QFETCH(int, requests);
        // Addresses with a colon and "null" are used as they are. The rest are put behind the
        // backend's base address.
        const QString address = url.contains(':') || url == "null" ? url : at(url.toLatin1().constData());
        NetworkPicture view;
        view.setCacheGroup("G");
        view.setFallbackSvg(QStringLiteral("assets/icons/ic_no_imagesurvey.svg"));
        QSignalSpy states(&view, &NetworkPicture::stateChanged);
        view.setUrl(address);
        QTRY_COMPARE(view.state(), ImageLoadState::Failed);
        QVERIFY(!view.hasPicture());
        QCOMPARE(states.last().first().value<ImageLoadState>(), ImageLoadState::Failed);
        QCOMPARE(int(backend_.requests().size()), requests);
        QCOMPARE(cache().liveCount("G"), 0);
        // A failed address is tried again when it is set again.
        view.setUrl(address);
        QTRY_COMPARE(view.state(), ImageLoadState::Failed);
        // A failure is not remembered: rows that reach the backend go from 1 to 2 requests, the
        // others stay at 0.
        QCOMPARE(int(backend_.requests().size()), requests * 2);
    }

    // A failed picture shows its fallback centred, no larger than the size asked for.
    void theFallbackKeepsItsSize_data() {
        QTest::addColumn<QSize>("limit");
        QTest::addColumn<int>("drawn");  // the side of the drawn fallback, at most
        // A default QSize is empty and stands for no limit, so the fallback may fill the 200 x 200
        // view.
        QTest::newRow("as large as the view") << QSize() << 200;
        QTest::newRow("at most 150") << QSize(150, 150) << 150;
    }
    void theFallbackKeepsItsSize() {
        QFETCH(QSize, limit);
        QFETCH(int, drawn);
        NetworkPicture view;
        view.setFallbackSvg("assets/icons/ic_no_imagesurvey.svg");
        view.setFallbackSize(limit);
        view.setFixedSize(200, 200);
        view.setUrl(at("missing.png"));
        QTRY_COMPARE(view.state(), ImageLoadState::Failed);
        const QImage shot = view.grab().toImage();
        // Grows into the bounding box of the pixels that differ from the window background, which
        // is the fallback as drawn.
        QRect painted;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qAlpha(shot.pixel(x, y)) > 0 && shot.pixelColor(x, y) != view.palette().color(QPalette::Window))
                    painted |= QRect(x, y, 1, 1);
        QVERIFY(!painted.isEmpty());
        QVERIFY2(painted.width() <= drawn && painted.height() <= drawn, qPrintable(QString::number(painted.width())));
        QVERIFY(qAbs(painted.center().x() - 100) <= 2);
        // Without a limit the fallback must really exceed 150, or the row with the limit would
        // prove nothing.
        if (limit.isEmpty()) QVERIFY(qMax(painted.width(), painted.height()) > 150);
    }

    void aLargePictureIsScaledDownOnDecode() {
        NetworkPicture view;
        view.setCacheGroup("G");
        view.setUrl(at("huge.png"));
        QTRY_COMPARE(view.state(), ImageLoadState::Completed);
        const qb::Picture held = cache().find(QUrl(at("huge.png")), "G");
        QVERIFY(held);
        // 3000 x 1000 keeps its 3:1 shape: the long side becomes kMaxSide and the other a third of
        // it.
        QCOMPARE(held->size(), QSize(qb::ImageCache::kMaxSide, qb::ImageCache::kMaxSide / 3));
    }

    // A view gone (or showing another address) before the reply is never called back.
    void aReplyForAnAbandonedLoadIsDropped() {
        auto view = std::make_unique<NetworkPicture>();
        view->setUrl(at("a.png"));
        // The view is destroyed before the event loop can deliver its reply.
        view.reset();
        NetworkPicture other;
        other.setUrl(at("missing.png"));
        other.setUrl(at("a.png"));
        QTRY_COMPARE(other.state(), ImageLoadState::Completed);
        // Waits until the backend has seen the abandoned request, then lets pending events run, so
        // that its 404 has a chance to spoil the completed state.
        QTRY_COMPARE(backend_.requestsTo("/missing.png").size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(other.state(), ImageLoadState::Completed);
    }

    void theEmptyTextAndTheLoadStateBuilder() {
        NetworkPicture empty;
        empty.setEmptyText("No Image");
        // An empty address completes at once and without a request, so no waiting is needed.
        empty.setUrl(QString());
        QCOMPARE(empty.state(), ImageLoadState::Completed);
        QVERIFY(backend_.requests().isEmpty());

        NetworkPicture view;
        view.resize(100, 100);
        view.setLoadStateBuilder([](ImageLoadState s, QWidget* parent) -> QWidget* {
            // A null return means no widget of the builder's own for that state, and the view's
            // loading widget still appears, as checked below.
            if (s != ImageLoadState::Failed) return nullptr;
            auto* label = new QLabel("Failed to load image", parent);
            label->setObjectName("failedCard");
            return label;
        });
        view.setUrl(at("a.png"));
        // Looked up before the event loop runs, so the load cannot have finished yet.
        QVERIFY(view.findChild<QWidget*>("networkPictureLoading"));
        QTRY_COMPARE(view.state(), ImageLoadState::Completed);
        QVERIFY(!view.findChild<QWidget*>("networkPictureLoading"));
        QVERIFY(!view.findChild<QWidget*>("failedCard"));
        view.setUrl(at("missing.png"));
        QTRY_VERIFY(view.findChild<QWidget*>("failedCard"));
        // The view stretches the built widget over its whole area, here 100 x 100.
        QCOMPARE(view.findChild<QWidget*>("failedCard")->geometry(), view.rect());
    }
};

QB_TEST(NetworkPictureTest)
#include "network_picture_test.moc"
