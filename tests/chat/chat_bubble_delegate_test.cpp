// The message list's delegate: live bubbles only for the rows in sight, their players going
// with them.
#include "fake_player.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/chat/chat_bubble_delegate.h"
#include "infrastructure/component/molekul/chat/private_chat.h"
#include "test_registry.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

namespace {

using R = ChatBubbleRules;

// Every fifth message a video, the others texts of a few lengths.
QStandardItem* message(int n) {
    // An even number makes the row the user's own, and a multiple of five, 0 included, carries
    // only a file. Row 3 is thus another person's text, "Pesan 3 " four times over, since 1 + 3 %
    // 7 is 4.
    R::Input in;
    in.isMe = n % 2 == 0;
    // The minute wraps at 60, so row 75 reads 09:15 like row 15. It is padded to two digits to
    // stay a readable ISO time.
    in.createdAt = QStringLiteral("2026-03-12T09:%1:00Z").arg(n % 60, 2, 10, QLatin1Char('0'));
    if (n % 5 == 0) in.file = QStringLiteral("https://cdn.test/chat/v%1.mp4").arg(n);
    else in.body = QStringLiteral("Pesan %1 ").arg(n).repeated(1 + n % 7);
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(in), ChatBubbleDelegate::InputRole);
    return item;
}

}  // namespace

// Each test gets its own players, model, view and delegate from init, and cleanup takes them down.
// The delegate builds and drops bubbles on the event loop, so the tests poll with QTRY instead of
// checking at once.
class ChatBubbleDelegateTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FakePlayers> players;
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QListView> view;
    // A plain pointer, set anew by init. The delegate is given the view and is not deleted here,
    // so it must not be used once cleanup has reset the view.
    ChatBubbleDelegate* delegate = nullptr;
    QList<int> doubleTapped;

    void fill(int rows) {
        for (int n = 0; n < rows; ++n) model->appendRow(message(n));
    }
    // Every live row lies in sight or within the overscan.
    bool liveRowsAreNearTheView() const {
        // The 200 added pixels are the overscan allowed above and below: a viewport 600 high
        // accepts rows touching -200 to 800.
        const QRect near = view->viewport()->rect().adjusted(0, -200, 0, 200);
        for (const auto& row : delegate->liveRows())
            if (!view->visualRect(row).intersects(near)) return false;
        return true;
    }

private slots:
    void initTestCase() { AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance())); }
    void init() {
        players = std::make_unique<FakePlayers>();
        model = std::make_unique<QStandardItemModel>();
        view = std::make_unique<QListView>();
        view->setModel(model.get());
        delegate = new ChatBubbleDelegate({.variant = R::Variant::Group,
                                           .onDoubleTap = [this](const QModelIndex& i) { doubleTapped << i.row(); }},
                                          view.get());
        // The limits checked below, fewer than 20 live rows and at most 6 players, depend on this
        // size. A taller view would need other limits.
        view->resize(700, 600);
        doubleTapped.clear();
    }
    void cleanup() {
        // The view goes first, because it still refers to the model, and the bubbles shown in it
        // use the players.
        view.reset();
        model.reset();
        players.reset();
    }

    void onlyRowsInSightAreLiveAndScrolledAwayOnesReleaseTheirPlayers() {
        fill(300);
        view->show();
        QTRY_VERIFY(!delegate->liveRows().isEmpty());
        QTRY_VERIFY(liveRowsAreNearTheView());
        QVERIFY(delegate->liveRows().size() < 20);
        QVERIFY(delegate->bubbleAt(model->index(0, 0)));
        QVERIFY(!delegate->bubbleAt(model->index(299, 0)));
        QVERIFY(players->made() >= 1);
        for (int step = 0; step < 8; ++step) {
            // The maximum is read again at each step, as the range may change while rows are
            // built. Step 0 goes to an eighth of it and step 7 to the very end, where row 299 must
            // be live.
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() * (step + 1) / 8);
            QTRY_VERIFY(liveRowsAreNearTheView());
            QTRY_VERIFY(players->alive() <= 6);  // bounded by the rows in sight, not by those passed
        }
        QTRY_VERIFY(delegate->bubbleAt(model->index(299, 0)));
        QVERIFY(!delegate->bubbleAt(model->index(0, 0)));
        // More players made than alive proves that some were released on the way, not merely that
        // few were needed.
        QVERIFY(players->made() > players->alive());
    }

    void rebuiltRowsReleaseTheirPlayers() {
        fill(20);
        view->show();
        QTRY_VERIFY(players->alive() > 0);
        // The rows vanish without any scrolling, so the release must come from the model's change
        // alone. Filling it again shows that the delegate goes on working afterwards.
        model->clear();
        QTRY_COMPARE(players->alive(), 0);
        QVERIFY(delegate->liveRows().isEmpty());
        fill(20);
        QTRY_VERIFY(players->alive() > 0);
    }

    void aBuiltRowTakesTheBubblesHeight() {
        fill(12);
        view->show();
        QTRY_VERIFY(delegate->bubbleAt(model->index(3, 0)));
        QWidget* bubble = delegate->bubbleAt(model->index(3, 0));
        // The row's height has to become the one the bubble wants at the viewport's width. It is
        // polled because the row starts from an estimate and is laid out again once built.
        QTRY_COMPARE(view->visualRect(model->index(3, 0)).height(), bubble->heightForWidth(view->viewport()->width()));
        QTRY_COMPARE(bubble->geometry(), view->visualRect(model->index(3, 0)));
        // The estimate is near what is built.
        const auto in = model->index(3, 0).data(ChatBubbleDelegate::InputRole).value<R::Input>();
        QVERIFY(qAbs(ChatBubbleDelegate::estimatedHeight(in, R::Variant::Group, view->viewport()->width()) - bubble->height()) < 24);
    }

    void aDoubleTapReachesThePaneWithItsRow() {
        fill(12);
        view->show();
        // Row 1 is a text, so the click at the centre of its body lands on no video.
        QTRY_VERIFY(delegate->bubbleAt(model->index(1, 0)));
        QWidget* body = delegate->bubbleAt(model->index(1, 0))->findChild<QWidget*>("chatBubbleBody");
        QTest::mouseDClick(body, Qt::LeftButton, {}, body->rect().center());
        QCOMPARE(doubleTapped, QList<int>{1});
    }
};

QB_TEST(ChatBubbleDelegateTest)
#include "chat_bubble_delegate_test.moc"
