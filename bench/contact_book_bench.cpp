// The contact book with 10,000 contacts: the list reply decoded, indexed (tags, sort, header
// flags), filtered by a search text, the list view built with its first rows drawn, and scrolled
// to the last row; against a bare QListView of 10,000 texts built and scrolled the same way.
#include "datalayers/models/contact/list_contact_response.h"
#include "infrastructure/component/extentions/azlistview/az_list_view.h"
#include "infrastructure/component/extentions/azlistview/suspension_view.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/contact/view/list_contact_view.h"
#include "presentation/contact/controllers/contact_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPixmap>
#include <QStringListModel>

#include <algorithm>
#include <cstdio>

namespace {

// Shared by the generator, the check on the decoded reply and the scroll target: book() makes this
// many contacts, contacts() refuses a reply with any other count, and row kRows - 1 must be built
// for the scroll to count.
constexpr int kRows = 10000;
constexpr int kRounds = 9;

const char* const kFirst[] = {"Andi", "Ayu", "Bambang", "Citra", "Dedi", "Eka", "Fajar", "Gita", "Hadi",
                              "Indah", "Joko", "Kartika", "Lina", "Made", "Nur", "Oka", "Putu", "Rahmat",
                              "Ratna", "Slamet", "Tuti", "Usman", "Vina", "Wahyu", "Yanti", "Zainal"};
const char* const kLast[] = {"Saputra", "Lestari", "Sutrisno", "Kirana", "Setiawan", "Nugroho", "Permata",
                             "Prasetyo", "Sari", "Susilo", "Dewi", "Marlina", "Adnyana", "Aini", "Hidayat"};

// A list reply of kRows contacts, about one in twenty without a first name.
QByteArray book() {
    qb::Json rows = qb::Json::array();
    for (int i = 0; i < kRows; ++i) {
        // The steps 7 and 11 share no factor with the 26 first names and 15 last names, so both
        // lists are used in full and a pair comes back only after 390 contacts. Contact 1 takes
        // first name 7 and last name 11, "Gita Marlina".
        const std::string first = kFirst[(i * 7) % std::size(kFirst)];
        const std::string last = kLast[(i * 11) % std::size(kLast)];
        // The index keeps the addresses distinct, since the name pairs repeat.
        const std::string email = first + "." + last + std::to_string(i) + "@example.co.id";
        qb::Json user = {{"id", "u-" + std::to_string(i)}, {"email", email}, {"name", first + " " + last},
                         {"last_name", last},              {"picture", nullptr}, {"phone", "0813" + std::to_string(100000 + i)}};
        // The key is absent rather than null for contacts 0, 20, 40 and so on, while "name" still
        // carries the full text. Contacts 0, 60, 120 have a middle name but no first name.
        if (i % 20 != 0) user["first_name"] = first;
        if (i % 3 == 0) user["middle_name"] = "Putri";
        rows.push_back({{"id", "ct-" + std::to_string(i)}, {"user_id", "u-" + std::to_string(i)}, {"type", "Personal"},
                        {"relation", "Associate"}, {"user", user}});
    }
    // The rows sit two levels down, under "data" and again "data", which is the path contacts()
    // reads back as reply->data->data.
    const qb::Json reply = {{"status", true}, {"message", "ok"}, {"data", {{"data", rows}, {"meta", {{"total", kRows}}}}}};
    return QByteArray::fromStdString(reply.dump());
}

// Taken from nanoseconds, so steps shorter than a millisecond still show a value.
double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Best times in milliseconds over the rounds. The huge start value means the first measured round
// replaces it through std::min.
struct Times {
    double decode = 1e18, index = 1e18, filter = 1e18, build = 1e18, scroll = 1e18;
    double bareBuild = 1e18, bareScroll = 1e18;
};

// Runs until the view has built the row, or gives up.
bool builtRow(ListContactView& view, int row) {
    // Grabbing makes the view lay out and paint, and the event pass lets queued work run; one may
    // depend on the other, so they alternate for at most 200 turns. A row that is already built
    // ends the loop before its first turn.
    for (int i = 0; i < 200 && !view.tileAt(row); ++i) {
        (void)view.grab();
        QCoreApplication::processEvents();
    }
    // Asked again because the loop also ends when the turns run out.
    return view.tileAt(row) != nullptr;
}

// One round on a new controller and view. Returns false when the reply does not decode to kRows
// contacts or a wanted row is not built in time; the caller then stops without printing figures.
bool contacts(const QByteArray& body, Times& t, std::size_t& sink) {
    QElapsedTimer clock;
    clock.start();
    auto reply = qb::fromJsonBytes<contact::ListContactResponse>(body);
    if (!reply || !reply->data || reply->data->data.size() != kRows) return false;
    t.decode = std::min(t.decode, ms(clock));

    ContactController c;
    c.totalContact = kRows;
    c.contactList.assign(reply->data->data);
    // Restarted after the records are handed to the controller, so the index time covers initList
    // alone.
    clock.restart();
    c.initList(c.contactList());
    t.index = std::min(t.index, ms(clock));
    sink += c.contactIndexList.size();

    // The text is set before the clock restarts, leaving only findContact in the measurement. The
    // data spells the name "Sari", one contact in 15, so the search text differs from it in case.
    c.searchController.current()->setText(QStringLiteral("SARI"));
    clock.restart();
    c.findContact();
    t.filter = std::min(t.filter, ms(clock));
    sink += c.contactSearchList.size();
    // The whole book again, as an empty search leaves it.
    c.searchController.current()->setText(QString());
    c.findContact();

    c.isLoadingList = false;
    clock.restart();
    // Building is timed from the constructor until row 0 has a tile, including the turns builtRow
    // needs. The view is declared after the controller it points to, so it is destroyed first.
    ListContactView view(&c);
    view.resize(1000, 700);
    view.show();
    if (!builtRow(view, 0)) return false;
    t.build = std::min(t.build, ms(clock));

    clock.restart();
    // The clock runs on until row 9,999 has a tile, so the figure covers building the rows at the
    // end and not just moving the scroll bar.
    view.list()->body()->scrollToBottom();
    if (!builtRow(view, kRows - 1)) return false;
    t.scroll = std::min(t.scroll, ms(clock));
    // Read after the last clock; feeding results into sink keeps the measured work in use.
    sink += view.grab().width();
    return true;
}

// The plain Qt side of the comparison, with the same window size. The model is declared before the
// view because setModel does not take ownership, and locals are destroyed in reverse order.
void bare(const QStringList& texts, Times& t, std::size_t& sink) {
    QElapsedTimer clock;
    clock.start();
    QStringListModel model(texts);
    QListView view;
    view.setModel(&model);
    view.resize(1000, 700);
    view.show();
    // The grab is inside the build time because a view that has only been shown may not have
    // painted yet.
    sink += view.grab().width();
    t.bareBuild = std::min(t.bareBuild, ms(clock));
    clock.restart();
    view.scrollToBottom();
    QCoreApplication::processEvents();
    sink += view.grab().width();
    t.bareScroll = std::min(t.bareScroll, ms(clock));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppTheme::install(app);
    const QByteArray body = book();
    QStringList texts;
    // Uses the same index steps as book(), so row for row both lists show the same first and last
    // names.
    for (int i = 0; i < kRows; ++i)
        texts << QStringLiteral("%1 %2").arg(QLatin1String(kFirst[(i * 7) % std::size(kFirst)]),
                                             QLatin1String(kLast[(i * 11) % std::size(kLast)]));
    Times t;
    std::size_t sink = 0;
    // Interleaved, best of several, so a busy machine slows both sides alike.
    for (int round = 0; round < kRounds; ++round) {
        if (!contacts(body, t, sink)) {
            std::printf("the contact book did not decode or build\n");
            return 1;
        }
        bare(texts, t, sink);
        // Events still queued after a round are handled here, outside the clocks.
        QCoreApplication::processEvents();
    }
    // Decoding and indexing are printed but left out of the ratio, as the bare list has no such
    // steps. Each phase keeps its own best, so the sum may mix rounds: 12 + 3 + 15 ms against 10 +
    // 10 ms prints 1.50.
    const double ours = t.build + t.filter + t.scroll, theirs = t.bareBuild + t.bareScroll;
    std::printf("%d contacts (%.1f MB reply): decode %.1f ms, initList %.1f ms, findContact %.1f ms, "
                "build and first rows %.1f ms, scroll to the end %.1f ms; bare QListView build %.1f ms, "
                "scroll %.1f ms; build + filter + scroll %.1f ms, ratio to bare %.2f (sink %zu)\n",
                kRows, body.size() / 1e6, t.decode, t.index, t.filter, t.build, t.scroll, t.bareBuild, t.bareScroll,
                ours, ours / theirs, sink % 10);
    return 0;
}
