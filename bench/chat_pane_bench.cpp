// 10,000 messages over 100 days, in shuffled pages: sorted into the room's message list, grouped
// by day, built into the room pane's message list and scrolled to its newest end, where only the
// rows in view get live bubbles; against a bare list view of the same 10,000 texts scrolled the same way.
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/chat/chat_message_list.h"
#include "presentation/chat/controllers/chat_controller.h"

#include "bare_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPixmap>
#include <cstdio>

namespace {

constexpr int kMessages = 10000;
constexpr int kDays = 100;
const QDateTime kNow(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC);

QList<ChatController::Message> makeMessages() {
    const char* lines[] = {"Jadwal survei atap gudang jadi hari Kamis?", "Jadi, jam 10 pagi. Tim Bu Dewi yang berangkat.",
                           "Proposal revisi sudah saya kirim, mohon dicek totalnya sebelum diteruskan ke klien.", "Siap."};
    QList<ChatController::Message> messages;
    messages.reserve(kMessages);
    const int perDay = kMessages / kDays;
    for (int i = 0; i < kMessages; ++i) {
        const std::string n = std::to_string(i);
        const QDateTime at = kNow.addDays(-(kDays - 1 - i / perDay)).addSecs(-(perDay - i % perDay) * 300);
        qb::Json j = {{"id", n},
                      {"body", lines[i % 4]},
                      {"file", i % 13 == 0 ? qb::Json("https://cdn.test/chat/foto_" + n + ".jpg") : qb::Json(nullptr)},
                      {"created_at", at.toString(Qt::ISODate).toStdString()},
                      {"member", {{"id", "m"}, {"user_id", i % 3 ? "3" : "7"}, {"user", {{"id", "3"}, {"name", "Sari Wulandari"}}}}},
                      {"read_by", {{{"id", "r"}, {"user_id", "3"}}}}};
        if (i % 9 == 0 && i) j["parent"] = {{"id", std::to_string(i - 1)}, {"body", lines[(i - 1) % 4]}};
        messages.append(*qb::fromJson<ChatController::Message>(j));
    }
    // Pages arrive newest first and out of order: shuffle so the sort has work to do.
    for (int i = 0; i < kMessages; ++i) messages.swapItemsAt(i, (i * 7919) % kMessages);
    return messages;
}

double sortMs = 1e18, buildMs = 1e18;

double buildPane(const QList<ChatController::Message>& messages, std::size_t& sink) {
    ChatController controller;
    controller.idUser = QStringLiteral("7");
    const qb::RecordTicket room = controller.openRoom({.type = ChatController::kPrivate, .id = QStringLiteral("R")});
    ChatMessageList list(&controller);
    list.resize(700, 600);
    list.show();
    QElapsedTimer t;
    t.start();
    QList<ChatController::Message> sorted = messages;
    ChatController::sortMessages(sorted, kNow);
    const qint64 sorting = t.nsecsElapsed();
    // Assigning rebuilds the day blocks, lays the rows out and scrolls to the newest end.
    controller.room().listMessage.assign(room, std::move(sorted));
    // The live bubbles of the rows in sight are built on the next turn of the event loop.
    QCoreApplication::processEvents();
    const qint64 building = t.nsecsElapsed();
    const QPixmap shot = list.grab();
    sink += shot.width() + list.model()->rowCount() + list.visiblePositions().size();
    sortMs = std::min(sortMs, double(sorting) / 1e6);
    buildMs = std::min(buildMs, double(building - sorting) / 1e6);
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppTheme::install(app);
    ChatController::setClock([] { return kNow; });
    const QList<ChatController::Message> messages = makeMessages();
    QStringList texts;
    for (const auto& m : messages) texts << m.body.value_or(QString());
    std::size_t sink = 0;
    double pane = 1e18, bare = 1e18;
    // Interleaved, best of several, so a busy machine slows both sides alike.
    for (int round = 0; round < 10; ++round) {
        pane = std::min(pane, buildPane(messages, sink));
        bare = std::min(bare, buildBareList(texts, QSize(700, 600), sink));
        QCoreApplication::processEvents();
    }
    std::printf("%d messages over %d days: sorted, grouped by day, into the list, scrolled to the newest end and painted "
                "%.1f ms (sort %.1f, group and build %.1f); bare list view of the texts %.1f ms; ratio %.2f (sink %zu)\n",
                kMessages, kDays, pane, sortMs, buildMs, bare, pane / bare, sink);
    return 0;
}
