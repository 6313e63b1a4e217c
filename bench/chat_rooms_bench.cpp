// 10,000 group rooms sorted by their last message, filtered by the room search, built into the
// group room list and scrolled to its end, against a bare list view of the same titles scrolled
// the same way.
#include "datalayers/models/chat/list_chat_response_model.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/chat/chat_room_list_view.h"
#include "presentation/chat/controllers/chat_controller.h"

#include "bare_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPixmap>
#include <cstdio>

namespace {

// Measures the path of a room list from shuffled records to a painted view: sort, assign to the
// controller, search, lay out, scroll and grab. Each round makes a new controller and list, so no
// state carries over except the best sort and search times, which buildRooms leaves in two globals
// for main to print. The clock is pinned to kNow before the rounds, and the sort gets the same
// moment.
constexpr int kRooms = 10000;
const QDateTime kNow(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC);

QList<ChatController::Room> makeRooms() {
    const char* statuses[] = {"Lead", "Bid", "Project"};
    const char* clients[] = {"PT Surya Abadi", "CV Maju Bersama", "PT Tekstil Nusantara", "UD Sinar Jaya"};
    QList<ChatController::Room> rooms;
    rooms.reserve(kRooms);
    for (int i = 0; i < kRooms; ++i) {
        const std::string n = std::to_string(i);
        // Each room's last message is 37 seconds older than the one before, so no two share a
        // time: room 0 is at kNow, room 100 is 3,700 seconds earlier. Statuses repeat every 3
        // rooms and clients every 4, so a pairing returns after 12.
        const qb::Json j = {
            {"id", "G" + n},
            {"project_id", n},
            {"type", "Group"},
            {"members", qb::Json::array()},
            {"last_message",
             {{{"id", "M" + n},
               {"body", "Jadwal survei atap gudang minggu ini " + n},
               {"file", i % 7 == 0 ? qb::Json("https://cdn.test/chat/foto_" + n + ".jpg") : qb::Json(nullptr)},
               {"created_by", i % 3 == 0 ? "7" : "3"},
               {"created_at", kNow.addSecs(-37 * i).toString(Qt::ISODate).toStdString()},
               {"read_by", {{{"id", "r"}, {"user_id", "3"}}}}}}},
            {"project",
             {{"id", n}, {"lead_no", "LD-2026-" + n}, {"bid_no", "BID-2026-" + n}, {"project_no", "PRJ-2026-" + n},
              {"client_name", clients[i % 4]}, {"status", statuses[i % 3]}}}};
        rooms.append(*qb::fromJson<ChatController::Room>(j));
    }
    // Shuffled, so the sort has work to do.
    for (int i = 0; i < kRooms; ++i) rooms.swapItemsAt(i, (i * 7919) % kRooms);
    // Swapping keeps every room and moves them the same way on each start: 1 trades places with
    // 7919, 2 with 15838 % 10000 = 5838. The largest product, about 79 million, fits an int.
    return rooms;
}

// Minima are kept per step, so the printed sort and search times may come from different rounds
// than the printed total.
double sortMs = 1e18, searchMs = 1e18;

double buildRooms(const QList<ChatController::Room>& rooms, std::size_t& sink) {
    ChatController controller;
    // Matches the created_by of every third room, so the list holds both the user's own last
    // messages and those of others.
    controller.idUser = QStringLiteral("7");
    controller.tabIndex = 1;
    ChatListGroupsView list(&controller);
    QListView* view = list.rows();
    list.resize(315, 700);
    list.show();
    QElapsedTimer t;
    t.start();
    // The lists share their data until the sort first writes, so the copy is paid inside the sort
    // time and rooms stays shuffled for the next round.
    QList<ChatController::Room> sorted = rooms;
    ChatController::sortRooms(sorted, kNow);
    const qint64 sorting = t.nsecsElapsed();
    controller.listChatGroupsAll.assign(std::move(sorted));
    // Two of the four client names start with PT, in capitals, while the query is in small
    // letters.
    controller.findChat(QStringLiteral("pt "));
    const qint64 searching = t.nsecsElapsed();
    // Forces the layout now, so it falls inside the timing and the scroll below has the full
    // height to work with.
    view->doItemsLayout();
    view->scrollToBottom();
    const QPixmap shot = view->grab();
    sink += shot.width() + view->model()->rowCount();
    sortMs = std::min(sortMs, double(sorting) / 1e6);
    searchMs = std::min(searchMs, double(searching - sorting) / 1e6);
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppTheme::install(app);
    ChatController::setClock([] { return kNow; });
    const QList<ChatController::Room> rooms = makeRooms();
    QStringList titles;
    for (const auto& r : rooms) titles << ChatController::groupTitle(r);
    std::size_t sink = 0;
    double chat = 1e18, bare = 1e18;
    // Interleaved, best of several, so a busy machine slows both sides alike.
    for (int round = 0; round < 10; ++round) {
        chat = std::min(chat, buildRooms(rooms, sink));
        // The same size as the room list above, so both views paint the same area.
        bare = std::min(bare, buildBareList(titles, QSize(315, 700), sink));
        QCoreApplication::processEvents();
    }
    std::printf("%d group rooms: sorted, searched, into the list, scrolled to the end and painted %.1f ms "
                "(sort %.1f, search %.1f); bare list view of the titles %.1f ms; ratio %.2f (sink %zu)\n",
                kRooms, chat, sortMs, searchMs, bare, chat / bare, sink);
    return 0;
}
