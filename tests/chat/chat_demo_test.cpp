/*
 * Runs the chat service against a local fake backend filled with demo data and checks that what
 * one call writes, later calls read back. QtTest calls init before and cleanup after every test
 * slot, so each slot starts with its own backend and cannot see rooms or messages another slot
 * added there. Inside a slot, a ChatService is built on the backend's base URL, and awaitTask
 * turns each asynchronous fetch into a result that can be tested in place.
 */
#include "datalayers/models/chat/chat_view_groups_response_model.h"
#include "datalayers/models/chat/chat_view_response_model.h"
#include "datalayers/models/chat/list_chat_response_model.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/local/cache_manager.h"
#include "datalayers/service/remote/chat_service.h"
#include "await_task.h"
#include "fake_backend.h"
#include "platform/call_frame.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>

void installChatDemo(FakeBackend& backend);

// The demo chat, used the way the chat screens use it.
class ChatDemoTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;

    // Takes the complete URL as found in a message, hence the empty prefix, and sends no
    // authorization. A missing reply or a status other than 200 gives the marker "<failed>", so
    // callers can compare bytes without handling null.
    QByteArray download(const QString& url) {
        qb::CallFrame raw(url, {.prefix = {}, .authorization = false});
        auto reply = awaitTask(qb::CallFrame::transfer(raw, qb::Request::get({}, {}, false)));
        return reply && reply->status == 200 ? reply->body : QByteArray("<failed>");
    }

private slots:
    void init() {
        backend = new FakeBackend(this);
        installChatDemo(*backend);
        QVERIFY(backend->start());
        CacheManager().saveToken("demo-token-administrator", "administrator@demo.quorbit.test");
    }
    // Deleting here ends the backend with its test; the parent given in init would otherwise keep
    // it alive until the whole test object goes.
    void cleanup() {
        delete backend;
        CacheManager().saveRefreshToken(std::nullopt);
    }

    void sendTextAndFileThenReadThemBack() {
        ChatService s(backend->baseUrl());
        auto rooms = awaitTask(s.fetchListChatPrivate());
        QVERIFY(rooms && rooms->status == true);
        QVERIFY(rooms->data.size() >= 3);
        bool someEmpty = false;
        for (const auto& r : rooms->data) someEmpty |= !r.latest();
        QVERIFY(someEmpty);  // rooms without messages come too; the private list hides them
        const auto room = rooms->data[0];  // a copy: the list is loaded again below

        auto page = awaitTask(s.fetchShowChatPrivate(*room.id, 1));
        QVERIFY(page && page->data && page->data->messages);
        QVERIFY(*page->data->messages->lastPage > 1);  // the long room pages

        QTemporaryDir dir;
        // The space in the name matters: the check below expects it back as %20 in the file URL.
        const QString path = dir.filePath("survei atap.png");
        const QByteArray bytes = "\x89PNG\r\n\x1a\nsurvey photo bytes";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing flushes the buffered bytes to disk before the upload reads the path.
        f.close();
        auto sent = awaitTask(s.fetchSentChatPrivate(room.projectId.value_or(""), *room.id, "Tolong cek hasil survei."));
        QVERIFY(sent && sent->status == true);
        // The empty text makes the file a message of its own, separate from the one sent just
        // before.
        auto up = awaitTask(s.fetchAddFileMessagePrivate(room.projectId.value_or(""), *room.id, "", path));
        QVERIFY(up && up->status == true);

        page = awaitTask(s.fetchShowChatPrivate(*room.id, 1));
        QVERIFY(page);
        // Newest comes first: the upload, sent last, is row 0 and the text is row 1. The reference
        // points into page, so page must not be reassigned while rows is in use.
        const auto& rows = page->data->messages->data;
        QVERIFY(rows[0].file);
        QCOMPARE(*rows[1].body, QString("Tolong cek hasil survei."));
        QVERIFY(rows[0].file->endsWith("survei%20atap.png"));
        QCOMPARE(download(*rows[0].file), bytes);

        // The read mark and the room list follow the sends.
        QVERIFY(awaitTask(s.fetchReadChatPrivate(*room.id)));
        rooms = awaitTask(s.fetchListChatPrivate());
        QVERIFY(rooms);
        for (const auto& r : rooms->data)
            if (r.id == room.id) QCOMPARE(*r.latest()->id, *rows[0].id);
    }

    void groupsRepliesAndMembers() {
        ChatService s(backend->baseUrl());
        auto groups = awaitTask(s.fetchListChatGroups());
        QVERIFY(groups);
        QStringList statuses;
        bool withoutProject = false;
        for (const auto& g : groups->data) {
            if (g.project) statuses << g.project->status.value_or("");
            else withoutProject = true;
        }
        // Sorting makes the comparison independent of room order. It is exact: a fourth group with
        // a project, or a project without a status, would fail it.
        statuses.sort();
        QCOMPARE(statuses, QStringList({"Bid", "Lead", "Project"}));
        QVERIFY(withoutProject);

        // Dereferencing the search result relies on the comparison above, which leaves the test
        // unless a "Lead" group exists. The reference needs groups to stay unchanged.
        const auto& lead = *std::find_if(groups->data.begin(), groups->data.end(),
                                         [](const auto& g) { return g.project && g.project->status == "Lead"; });
        auto page = awaitTask(s.fetchShowChatGroups(*lead.id, 1));
        QVERIFY(page);
        // Copied because page is replaced before the id is compared.
        const QString parent = *page->data->messages->data[0].id;
        QVERIFY(awaitTask(s.fetchSentReplyChatGroups(parent, *lead.projectId, *lead.id, "Oke, saya ikut.")));
        QVERIFY(awaitTask(s.fetchAddMemberGroups(*lead.projectId, {"2"})));
        page = awaitTask(s.fetchShowChatGroups(*lead.id, 1));
        QVERIFY(page);
        QCOMPARE(*page->data->messages->data[0].parent->id, parent);
        QVERIFY(std::any_of(page->data->members.begin(), page->data->members.end(),
                            [](const auto& m) { return m.userId == "2"; }));

        // Every sample file is served by the demo itself.
        auto files = awaitTask(s.fetchShowChatPrivate("102", 1));
        QVERIFY(files);
        // Each successful download adds 1, so one broken link among three files gives 2 and fails.
        int served = 0;
        for (const auto& m : files->data->messages->data)
            if (m.file && !m.file->isEmpty()) served += download(*m.file) != "<failed>";
        QCOMPARE(served, 3);
    }

    void newPrivateRoom() {
        ChatService s(backend->baseUrl());
        const auto before = awaitTask(s.fetchListChatPrivate())->data.size();
        auto made = awaitTask(s.fetchAddChatPrivate("6"));
        QVERIFY(made && made->status == true);
        const auto after = awaitTask(s.fetchListChatPrivate())->data;
        QCOMPARE(after.size(), before + 1);
    }
};

// The .moc include below is needed because a Q_OBJECT class is defined in a .cpp file.
QB_TEST(ChatDemoTest)
#include "chat_demo_test.moc"
