// A 10,000-row user page (a server that ignores the page size) read into the user list model and
// its visible rows laid out and drawn, against a bare list view of the same names. The reply's
// decoding is timed on its own: it is the record layer's (see the decode benchmarks).
#include "datalayers/models/users/list_users_response_model.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/users/view/userlist/user_list_model.h"
#include "infrastructure/component/molekul/users/view/userlist/user_list_view.h"
#include "sample/users_sample.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPixmap>
#include <QStringListModel>
#include <cstdio>

namespace {

constexpr int kRows = 10000;

double decodeMs = 1e18;

double drawUsers(const QByteArray& body, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    auto reply = qb::fromJsonBytes<users::ListUsersResponseModel>(body);
    if (!reply || !reply->data) return -1;
    decodeMs = std::min(decodeMs, double(t.nsecsElapsed()) / 1e6);
    t.restart();
    UserListModel model;
    // No network in a benchmark: every avatar stays the person picture.
    model.setPictureLoader([](const QUrl&, QObject*, std::function<void(UserListModel::Picture)>) {});
    model.setRows(reply->data->data);
    QListView view;
    view.setUniformItemSizes(true);
    UserRowDelegate delegate;
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.resize(1000, 700);
    view.show();
    const QPixmap shot = view.grab();
    sink += shot.width() + model.rowCount();
    return double(t.nsecsElapsed()) / 1e6;
}

double drawBare(const QStringList& names, std::size_t& sink) {
    QElapsedTimer t;
    t.start();
    QStringListModel model(names);
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&model);
    view.resize(1000, 700);
    view.show();
    const QPixmap shot = view.grab();
    sink += shot.width() + model.rowCount();
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppTheme::install(app);
    const users_sample::Directory directory(kRows, QStringLiteral("http://127.0.0.1:9/"));
    const qb::Json reply = directory.listReply({{"q_paging", QString::number(kRows)}}, QStringLiteral("http://127.0.0.1:9/"));
    const QByteArray body = QByteArray::fromStdString(reply.dump());
    QStringList names;
    auto text = [](const qb::Json& v) { return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString(); };
    for (const auto& row : reply["data"]["data"])
        names << text(row["first_name"]) + u' ' + text(row["last_name"]) + u' ' + text(row["email"]);
    std::size_t sink = 0;
    double users = 1e18, bare = 1e18;
    // Interleaved, best of many, so a busy machine slows both sides alike.
    for (int round = 0; round < 15; ++round) {
        const double u = drawUsers(body, sink);
        if (u < 0) {
            std::printf("decoding failed\n");
            return 1;
        }
        users = std::min(users, u);
        bare = std::min(bare, drawBare(names, sink));
        QCoreApplication::processEvents();
    }
    std::printf("%d users (%.1f MB reply): decode %.1f ms; rows into the model, layout and first paint %.1f ms; bare list view of the names %.1f ms; ratio %.2f (sink %zu)\n",
                kRows, body.size() / 1e6, decodeMs, users, bare, users / bare, sink);
    return 0;
}
