/*
 * Exercises the media player end to end on short generated tones, from a local file and from a
 * fake HTTP server, and checks which addresses, paths and libraries are refused. The tests share
 * one temporary folder and one process-wide library object, so the order of the slots matters:
 * setup writes the clip, and the check that nothing is loaded yet must come before any test that
 * creates a player. Playback is asynchronous, so each playback test attaches its signal spies
 * before opening a clip and then waits with a time limit.
 */
#include "patience.h"
#include "fake_backend.h"
#include "platform/media_library.h"
#include "platform/media_player.h"
#include "platform/video_unavailable_view.h"
#include "test_registry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>

namespace {

// A short mono tone as a 16-bit PCM WAV file, so the test needs no media file of its own.
QByteArray toneWav(int milliseconds) {
    constexpr int rate = 8000;
    // At 8000 samples a second, 150 ms gives 1200 samples, or 2400 bytes of PCM. The loop below
    // writes every one of them, which is why the buffer can start uninitialised.
    const int samples = rate * milliseconds / 1000;
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    // The sign flips every 8 samples, so one period is 16 samples and the result is a 500 Hz
    // square wave.
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16((i / 8 % 2) ? 8000 : -8000), pcm.data() + 2 * i);
    QByteArray wav;
    // WAV fields are little-endian, so the bytes are converted explicitly and do not depend on the
    // host's order.
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36, plus the
    // samples. For 150 ms that is 2436.
    wav.append("RIFF"); u32(36 + pcm.size()); wav.append("WAVE");
    // The fields are in fixed order: chunk size 16, format 1 (PCM), one channel, sample rate,
    // bytes per second, bytes per frame, bits per sample. Changing the sample width or channel
    // count means changing the last four together with the buffer size.
    wav.append("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    wav.append("data"); u32(pcm.size()); wav.append(pcm);
    return wav;
}

// Searches the process's memory map for the name as a substring, so a versioned file name matches
// too. An unreadable map also gives false.
bool mapped(const char* name) {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

const qb::MediaPlayer::Options kNullOutputs{QStringLiteral("null"), QStringLiteral("null")};
constexpr int kBound = 15000;  // ms; a short clip ends well within it even on a busy machine

}  // namespace

class MediaPlayerTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Set in initTestCase, which Qt Test runs before the data functions that put this path in
    // their rows.
    QString clip_;

    // Can return null after logging the library's error, so callers verify the pointer before
    // using it.
    std::unique_ptr<qb::MediaPlayer> makePlayer() {
        auto player = qb::MediaPlayer::create(qb::MediaLibrary::instance(), kNullOutputs);
        if (!player) qWarning() << qb::MediaLibrary::instance().errorString();
        return player;
    }

private slots:
    void initTestCase() {
        QVERIFY(qb::initialiseMediaLibrary());
        clip_ = dir_.filePath("tone.wav");
        QFile f(clip_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(toneWav(150));
    }

    // Runs first: nothing before the first player maps the library.
    void libraryIsMappedAtTheFirstPlayerOnly() {
#ifdef Q_OS_LINUX
        // initTestCase has already called initialiseMediaLibrary, so this also shows that
        // initialising does not load the library.
        QCOMPARE(qb::MediaLibrary::instance().status(), qb::MediaLibrary::Status::NotLoaded);
        QVERIFY(!mapped("libmpv"));
        auto player = makePlayer();
        QVERIFY(player);
        QCOMPARE(qb::MediaLibrary::instance().status(), qb::MediaLibrary::Status::Available);
        QVERIFY(mapped("libmpv"));
#else
        QSKIP("reads /proc/self/maps");
#endif
    }

    void playsLocalClipToItsEnd() {
        auto player = makePlayer();
        QVERIFY(player);
        QSignalSpy loaded(player.get(), &qb::MediaPlayer::fileLoaded);
        QSignalSpy ended(player.get(), &qb::MediaPlayer::ended);
        QSignalSpy failed(player.get(), &qb::MediaPlayer::errorOccurred);
        QVERIFY(player->openLocalFile(clip_));
        QVERIFY(qbtest::waitForSignal(ended, kBound));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(failed.count(), 0);
    }

    void pausedClipEndsOnlyAfterPlay() {
        auto player = makePlayer();
        QVERIFY(player);
        QSignalSpy loaded(player.get(), &qb::MediaPlayer::fileLoaded);
        QSignalSpy paused(player.get(), &qb::MediaPlayer::pausedChanged);
        QSignalSpy ended(player.get(), &qb::MediaPlayer::ended);
        const QString longer = dir_.filePath("longer.wav");
        QFile f(longer);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(toneWav(1000));
        // QFile buffers its writes; closing puts the whole clip on disk before the player opens it
        // in this same function.
        f.close();
        // Pausing before opening keeps the clip from running to its end while the checks below are
        // made.
        player->pause();
        player->setVolume(40);
        QVERIFY(player->openLocalFile(longer));
        QVERIFY(qbtest::waitForSignal(loaded, kBound));
        QTRY_VERIFY_WITH_TIMEOUT(player->isPaused(), kBound);
        // Read while paused: a clip that has already ended on a busy machine reports no duration.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player->duration() - 1.0) < 0.02, kBound);
        // The clip lasts 1.0 s, so 0.8 lies inside it and leaves about 0.2 s to play. The seek
        // completes later, hence the polling, and 0.79 allows for a slightly early landing.
        player->seek(0.8);
        QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 0.79, kBound);
        QCOMPARE(ended.count(), 0);
        player->play();
        QVERIFY(qbtest::waitForSignal(ended, kBound));
        // The pause change may be reported after the end of the file.
        QTRY_VERIFY_WITH_TIMEOUT(!player->isPaused(), kBound);
    }

    void playsClipOverHttp() {
        FakeBackend backend;
        QVERIFY(backend.start());
        ScriptedReply wav;
        wav.body = toneWav(150);
        wav.contentType = "audio/wav";
        backend.on("GET", "/media/tone.wav", wav);
        auto player = makePlayer();
        QVERIFY(player);
        QSignalSpy ended(player.get(), &qb::MediaPlayer::ended);
        QSignalSpy failed(player.get(), &qb::MediaPlayer::errorOccurred);
        QVERIFY(player->openUrl(QUrl(backend.baseUrl() + "media/tone.wav")));
        QVERIFY(qbtest::waitForSignal(ended, kBound));
        QCOMPARE(failed.count(), 0);
        // Shows that the clip really came from the server.
        QVERIFY(!backend.requestsTo("/media/tone.wav").isEmpty());
    }

    // libmpv's own default accepts any certificate; ours must not.
    void refusesHttpsServerWithUntrustedCertificate() {
        FakeBackend backend;
        QVERIFY(backend.start(true));
        ScriptedReply wav;
        wav.body = toneWav(150);
        wav.contentType = "audio/wav";
        backend.on("GET", "/media/tone.wav", wav);
        auto player = makePlayer();
        QVERIFY(player);
        QSignalSpy ended(player.get(), &qb::MediaPlayer::ended);
        QSignalSpy failed(player.get(), &qb::MediaPlayer::errorOccurred);
        QVERIFY(player->openUrl(QUrl(backend.baseUrl() + "media/tone.wav")));
        // Waiting for the error first gives the two checks below a settled outcome to look at.
        QVERIFY(qbtest::waitForSignal(failed, kBound));
        QCOMPARE(ended.count(), 0);
        // The connection is dropped during the TLS handshake, before any HTTP request reaches the
        // backend.
        QVERIFY(backend.requests().isEmpty());
    }

    void refusesAddressesOtherThanHttp_data() {
        QTest::addColumn<QString>("address");
        // This file exists and is playable, so only the kind of address can be the reason for
        // refusing it.
        QTest::newRow("file URL of an existing file") << QUrl::fromLocalFile(clip_).toString();
        QTest::newRow("plain path") << clip_;
        QTest::newRow("ftp") << "ftp://127.0.0.1/tone.wav";
        QTest::newRow("data") << "data:audio/wav;base64,UklGRg==";
        QTest::newRow("player's own protocol") << "av://lavfi:sine";
        QTest::newRow("edit list") << "edl://" + clip_;
        QTest::newRow("http without a host") << "http:///tone.wav";
        QTest::newRow("empty") << "";
    }
    // A refused address plays nothing: the next clip is the only one the player ever loads.
    void refusesAddressesOtherThanHttp() {
        QFETCH(QString, address);
        auto player = makePlayer();
        QVERIFY(player);
        QSignalSpy loaded(player.get(), &qb::MediaPlayer::fileLoaded);
        QSignalSpy ended(player.get(), &qb::MediaPlayer::ended);
        QSignalSpy failed(player.get(), &qb::MediaPlayer::errorOccurred);
        QVERIFY(!player->openUrl(QUrl(address)));
        // Opened straight after the refusal on the same player. Had the refused address been
        // queued anyway, the counts below would show a second load or an error.
        QVERIFY(player->openLocalFile(clip_));
        QVERIFY(qbtest::waitForSignal(ended, kBound));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(failed.count(), 0);
    }

    void refusesLocalPathsThatAreNotFiles_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << dir_.filePath("missing.wav");
        // The folder exists, so a check for mere existence would not be enough to refuse it.
        QTest::newRow("folder") << dir_.path();
        QTest::newRow("empty") << "";
        QTest::newRow("address") << "https://127.0.0.1/tone.wav";
    }
    void refusesLocalPathsThatAreNotFiles() {
        QFETCH(QString, path);
        auto player = makePlayer();
        QVERIFY(player);
        QVERIFY(!player->openLocalFile(path));
    }

    void unavailableLibrary_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << dir_.filePath("missing/libmpv.so.2");
        QTest::newRow("not a library") << clip_;
        // This one can be opened as a shared library but lacks the player's functions, so loading
        // must fail at the symbol lookup instead.
        QTest::newRow("a library without the player") << "libc.so.6";
    }
    void unavailableLibrary() {
        QFETCH(QString, path);
        // A separate object keeps the failed load away from the shared instance that the other
        // tests play through.
        qb::MediaLibrary library(path);
        QCOMPARE(library.status(), qb::MediaLibrary::Status::NotLoaded);
        QVERIFY(!library.load());
        QCOMPARE(library.status(), qb::MediaLibrary::Status::Unavailable);
        QVERIFY(!library.errorString().isEmpty());
        QVERIFY(!library.api());
        // With an unavailable library, create returns null rather than a player that cannot work.
        QVERIFY(!qb::MediaPlayer::create(library, kNullOutputs));
        QVERIFY(!library.load());  // tried once; the answer stays
    }

    void unavailableViewShowsTheMessage() {
        qb::VideoUnavailableView view;
        QCOMPARE(view.objectName(), QString("videoUnavailable"));
        QCOMPARE(view.text(), QString("The video player is not available."));
        // Ties the view's text to the library's message, so the two cannot drift apart.
        QCOMPARE(qb::MediaLibrary::unavailableMessage(), view.text());
    }
};

QB_TEST(MediaPlayerTest)
#include "media_player_test.moc"
