// The alphabet-indexed list: tags, sorting, header flags, the index bar's gestures, the jump to a
// letter and the letter bubble.
#include "datalayers/models/contact/contact_helper.h"
#include "infrastructure/component/extentions/azlistview/az_list_view.h"
#include "infrastructure/component/extentions/azlistview/index_bar.h"
#include "infrastructure/component/extentions/azlistview/suspension_util.h"
#include "infrastructure/component/extentions/azlistview/suspension_view.h"
#include "platform/rx.h"
#include "test_registry.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>

using contact::ContactHelper;

namespace {
// Sets the tag directly instead of deriving it with tagFor, so the cases can use tags such as the
// empty one. The order given is kept; sorting is up to the caller.
QList<ContactHelper> withTags(const QStringList& tags) {
    QList<ContactHelper> out;
    for (const QString& t : tags) {
        ContactHelper c;
        c.tag = t;
        c.firstName = t + QStringLiteral("name");
        out.append(c);
    }
    return out;
}
QStringList tagsOf(const QList<ContactHelper>& l) {
    QStringList out;
    for (const ContactHelper& c : l) out << c.tag;
    return out;
}
QList<bool> flagsOf(const QList<ContactHelper>& l) {
    QList<bool> out;
    for (const ContactHelper& c : l) out << c.showHeader;
    return out;
}

// Takes the height from the model's header flag, so the flags set on the contacts decide where
// each row lies in pixels.
class FixedRow : public QStyledItemDelegate {
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const override {
        return QSize(200, i.data(SuspensionListModel::ShowHeaderRole).toBool() ? 80 : 40);
    }
};

// Records every event of a notifier.
struct Recorder {
    // The listener captures this recorder and the notifier, so both must stay in place while
    // events can still arrive. Declaring the recorder after the fixture destroys it first.
    QList<IndexBarDragDetails> events;
    QObject ctx;
    explicit Recorder(IndexBarDragNotifier* n) {
        n->listen(&ctx, [this, n] { events.append(n->value()); });
    }
    // Writes each event as action:tag, so a press and release on C reads "0:C 4:C". In the cases
    // below 0 is down, 2 update, 3 end and 4 cancel; a missing action shows as -1 and a missing
    // tag as "-".
    QString trace() const {
        QStringList out;
        for (const auto& e : events)
            out << QStringLiteral("%1:%2").arg(e.action.value_or(-1)).arg(e.tag.value_or(QStringLiteral("-")));
        return out.join(QLatin1Char(' '));
    }
};
}  // namespace

class AzListTest : public QObject {
    Q_OBJECT

    // A list of the letters given, row heights 80 (header) and 40, bar 30 wide, letters 16 high.
    struct Fixture {
        // The list view is given a pointer to these items. They are declared before the window so
        // that they are destroyed after it, and the view never outlives its data.
        qb::RxList<ContactHelper> items;
        std::unique_ptr<QWidget> window;
        AzListView* list = nullptr;
        explicit Fixture(const QStringList& tags, int barWidth = 30, int letterHeight = 16) {
            QList<ContactHelper> l = withTags(tags);
            // Sorting comes first because a flag marks the start of a run of equal tags, and runs
            // exist only once equal tags are next to each other.
            SuspensionUtil::sortListBySuspensionTag(l);
            SuspensionUtil::setShowSuspensionStatus(l);
            items.assign(l);
            window = std::make_unique<QWidget>();
            window->resize(400, 600);
            list = new AzListView({.data = &items, .itemCount = int(items.size()), .itemBuilder = new FixedRow,
                                   .indexBarWidth = barWidth, .indexBarItemHeight = letterHeight},
                                  window.get());
            list->setGeometry(0, 0, 400, 600);
            window->show();
        }
        // The inner bar takes the mouse events and turns y into a letter. The IndexBar around it
        // also includes the margin, so its coordinates are not the ones to click with.
        BaseIndexBar* bar() const { return list->indexBar()->bar(); }
    };

private slots:
    // An absent and an empty first name both fall back to the e-mail, while a missing user gives
    // an empty tag even if a name is there. Only the first character is used, upper-cased where it
    // has a capital.
    void tagOfAContact_data() {
        QTest::addColumn<bool>("hasUser");
        QTest::addColumn<QString>("firstName");  // "<none>" for absent
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("tag");
        QTest::newRow("small a") << true << "anna" << "z@x.id" << "A";
        QTest::newRow("no first name: e-mail") << true << "<none>" << "zed@x.id" << "Z";
        QTest::newRow("empty first name: e-mail") << true << "" << "bo@x.id" << "B";
        QTest::newRow("no user") << false << "anna" << "a@x.id" << "";
        QTest::newRow("nothing at all") << true << "<none>" << "<none>" << "";
        QTest::newRow("digit stays") << true << "9lives" << "" << "9";
        QTest::newRow("sign stays") << true << "#tag" << "" << "#";
        QTest::newRow("umlaut upper-cased") << true << QString::fromUtf8("ölaf") << "" << QString::fromUtf8("Ö");
    }
    void tagOfAContact() {
        QFETCH(bool, hasUser);
        QFETCH(QString, firstName);
        QFETCH(QString, email);
        QFETCH(QString, tag);
        auto opt = [](const QString& s) { return s == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(s); };
        QCOMPARE(ContactHelper::tagFor(hasUser, opt(firstName), opt(email)), tag);
    }

    void sortAndFlags_data() {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("sorted");
        QTest::addColumn<QList<bool>>("flags");
        QTest::newRow("@ first, # last") << QStringList{"B", "@", "A", "#"} << QStringList{"@", "A", "B", "#"}
                                         << QList<bool>{true, true, true, true};
        QTest::newRow("runs") << QStringList{"A", "A", "B", "B", "B", "C"} << QStringList{"A", "A", "B", "B", "B", "C"}
                              << QList<bool>{true, false, true, false, false, true};
        // The empty tag sorts after "@" and before "1", and it gets a header like any other. Of
        // the two A rows only the first is flagged.
        QTest::newRow("empty, digits and signs") << QStringList{"#", "A", "1", "", "B", "@", "A"}
                                                 << QStringList{"@", "", "1", "A", "A", "B", "#"}
                                                 << QList<bool>{true, true, true, true, false, true, true};
        QTest::newRow("two @ and two #") << QStringList{"#", "@", "C", "#", "@"} << QStringList{"@", "@", "C", "#", "#"}
                                         << QList<bool>{true, false, true, true, false};
        QTest::newRow("empty list") << QStringList{} << QStringList{} << QList<bool>{};
    }
    // Runs both steps on the observable list itself, whereas Fixture runs them on a plain QList
    // before assigning it.
    void sortAndFlags() {
        QFETCH(QStringList, tags);
        QFETCH(QStringList, sorted);
        QFETCH(QList<bool>, flags);
        qb::RxList<ContactHelper> list;
        list.assign(withTags(tags));
        SuspensionUtil::sortListBySuspensionTag(list);
        SuspensionUtil::setShowSuspensionStatus(list);
        QCOMPARE(tagsOf(list()), sorted);
        QCOMPARE(flagsOf(list()), flags);
    }

    void flagsAreFalseUntilSet() {
        ContactHelper c;
        QVERIFY(!c.showHeader);
    }

    // The index is y divided by the letter height of 16, cut towards zero: 20 / 16 gives 1. Past
    // the end it is held at 26, the last of 27 letters. Above the bar, -15 / 16 cuts to 0 and
    // still means A, while -17 / 16 cuts to -1, which means no letter.
    void indexFromTheTouch_data() {
        QTest::addColumn<qreal>("y");
        QTest::addColumn<int>("index");
        QTest::newRow("top") << 0.0 << 0;
        QTest::newRow("inside B") << 20.0 << 1;
        QTest::newRow("last letter") << 26 * 16.0 + 3 << 26;
        QTest::newRow("below the bar: #") << 2000.0 << 26;
        QTest::newRow("just above: truncated to A") << -15.0 << 0;
        QTest::newRow("further above: nothing") << -17.0 << -1;
    }
    void indexFromTheTouch() {
        QFETCH(qreal, y);
        QFETCH(int, index);
        Fixture f({"A"});
        QCOMPARE(f.bar()->indexAt(y), index);
    }

    // y = 37 falls on index 2, the letter C. Without a drag in between, the release is reported as
    // a cancel and not as an end.
    void tapSendsDownThenCancel() {
        Fixture f({"A", "B", "C"});
        Recorder r(f.list->dragNotifier());
        QTest::mouseClick(f.bar(), Qt::LeftButton, {}, QPoint(10, 16 * 2 + 5));
        QCOMPARE(r.trace(), QStringLiteral("0:C 4:C"));
    }

    void dragSendsUpdatesOnLetterChangesAndEnd() {
        Fixture f({"A", "B", "C"});
        Recorder r(f.list->dragNotifier());
        // One pixel more than the platform's drag distance, so the first move is certain to count
        // as a drag.
        const int step = QApplication::startDragDistance() + 1;
        QTest::mousePress(f.bar(), Qt::LeftButton, {}, QPoint(10, 2));
        QTest::mouseMove(f.bar(), QPoint(10, 2 + step));       // drag starts, still within "A" or next
        QTest::mouseMove(f.bar(), QPoint(10, 2 + step + 1));   // same letter: nothing
        QTest::mouseMove(f.bar(), QPoint(10, 40));              // "C"
        QTest::mouseMove(f.bar(), QPoint(10, 5000));            // below the bar: "#"
        QTest::mouseRelease(f.bar(), Qt::LeftButton, {}, QPoint(10, 5000));
        QStringList expected{QStringLiteral("0:A")};
        // Whether the first move reaches a new letter depends on the platform. With a drag
        // distance of 10 it ends at y = 13, still A, and sends nothing; with 20 it ends at y = 23
        // and adds an update for B.
        if (f.bar()->indexAt(2 + step) != 0) expected << QStringLiteral("2:") + AzListView::defaultIndexBarData().at(f.bar()->indexAt(2 + step));
        expected << QStringLiteral("2:C") << QStringLiteral("2:#") << QStringLiteral("3:#");
        QCOMPARE(r.trace(), expected.join(QLatin1Char(' ')));
    }

    // Each letter takes 80 + 11 * 40 = 520 pixels, so C starts at 1040 of 2600 and can still be
    // scrolled to the top of a view 600 high. Its first row is 2 * 12 = 24.
    void downJumpsToTheFirstRowOfTheLetter() {
        QStringList tags;
        for (const char* t : {"A", "B", "C", "D", "E"})
            for (int i = 0; i < 12; ++i) tags << QString::fromLatin1(t);
        Fixture f(tags);
        QScrollBar* sb = f.list->body()->verticalScrollBar();
        QCOMPARE(sb->value(), 0);
        QTest::mouseClick(f.bar(), Qt::LeftButton, {}, QPoint(10, 16 * 2 + 3));  // "C"
        const QModelIndex top = f.list->body()->indexAt(QPoint(5, 1));
        QCOMPARE(top.row(), 24);
        // A letter without rows leaves the list where it is.
        const int before = sb->value();
        QTest::mouseClick(f.bar(), Qt::LeftButton, {}, QPoint(10, 16 * 10 + 3));  // "K"
        QCOMPARE(sb->value(), before);
        // -1 reports that no row has the tag.
        QCOMPARE(f.list->jumpToTag(QStringLiteral("K")), -1);
    }

    // The bubble shows the touched letter even when no contact has it. It belongs to the window
    // and is centred there, not beside the bar, and it lasts only as long as the button is held.
    void bubbleFollowsTheGesture() {
        Fixture f({"A", "B"});
        QVERIFY(!IndexBar::bubble());
        QTest::mousePress(f.bar(), Qt::LeftButton, {}, QPoint(10, 16 * 5 + 2));  // "F", no rows
        QVERIFY(IndexBar::bubble());
        QCOMPARE(IndexBar::bubble()->accessibleName(), QStringLiteral("F"));
        QCOMPARE(IndexBar::bubble()->size(), QSize(72, 72));
        QCOMPARE(IndexBar::bubble()->parentWidget(), f.window.get());
        QCOMPARE(IndexBar::bubble()->geometry().center(), f.window->rect().center());
        QCOMPARE(f.list->indexBar()->selectedTag(), QStringLiteral("F"));
        QTest::mouseRelease(f.bar(), Qt::LeftButton, {}, QPoint(10, 16 * 5 + 2));
        QVERIFY(!IndexBar::bubble());
        QCOMPARE(f.list->indexBar()->action(), IndexBarDragDetails::actionCancel);
    }

    void barGoingAwayRemovesTheBubble() {
        Fixture f({"A"});
        QTest::mousePress(f.bar(), Qt::LeftButton, {}, QPoint(10, 2));
        QVERIFY(IndexBar::bubble());
        // The button is still down, so no release will come to close the bubble; the destruction
        // itself has to do it. The list is also taken off the window's children here, so the
        // fixture does not delete it again.
        delete f.list;
        QVERIFY(!IndexBar::bubble());
    }

    void barPlacedCentreRightInsideItsMargin() {
        Fixture f({"A"});
        const QRect bar = f.list->indexBar()->geometry();
        // The 5 extra pixels are the margin, added to the width only. The height is 27 letters of
        // 16, or 432, which centred in 600 covers 84 to 515.
        QCOMPARE(bar.size(), QSize(30 + 5, 27 * 16));
        // QRect::right() is the last column inside the rectangle, so 399 touches the edge of a
        // list 400 wide.
        QCOMPARE(bar.right(), 399);
        QCOMPARE(bar.center().y(), QRect(0, 0, 400, 600).center().y());
    }

    void zeroSizedBarComputesNothing_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("letterHeight");
        QTest::newRow("contact list: both 0") << 0 << 0;
        QTest::newRow("letter height 0") << 30 << 0;
        QTest::newRow("width 0") << 0 << 16;
    }
    void zeroSizedBarComputesNothing() {
        QFETCH(int, width);
        QFETCH(int, letterHeight);
        Fixture f({"A", "B"}, width, letterHeight);
        Recorder r(f.list->dragNotifier());
        QVERIFY(!f.list->indexBar()->isVisible());
        // A letter height of 0 would be a division by zero, so the bar must answer -1. With only
        // the width at 0 the division still works, which is why that row is not checked here.
        if (letterHeight == 0) QCOMPARE(f.bar()->indexAt(10), -1);
        // Even a touch delivered straight to the bar does nothing.
        QTest::mouseClick(f.bar(), Qt::LeftButton, {}, QPoint(0, 0));
        // Also clicks the list at its right edge, where a bar with a size would be.
        QTest::mouseClick(f.list, Qt::LeftButton, {}, QPoint(399, 300));
        QCOMPARE(r.events.size(), 0);
        QVERIFY(!IndexBar::bubble());
    }

    // With no contacts the rows are hidden but the bar stays and can be touched. The click lands
    // on A, and the jump finds no row for it.
    void emptyListIsAnEmptyBoxWithTheBar() {
        Fixture f({});
        QVERIFY(!f.list->body()->isVisible());
        QVERIFY(f.list->indexBar()->isVisible());
        QTest::mouseClick(f.bar(), Qt::LeftButton, {}, QPoint(10, 3));  // no crash, no jump
        QCOMPARE(f.list->jumpToTag(QStringLiteral("A")), -1);
    }

    void modelFollowsTheListAndNeverReadsPastIt() {
        Fixture f({"A", "B", "C"});
        auto* model = f.list->body()->listModel();
        QCOMPARE(model->rowCount(), 3);
        f.list->setItemCount(10);  // a count beyond the list shows what the list holds
        QCOMPARE(model->rowCount(), 3);
        // The item count is still 10 from above, so the single row shows that the smaller of count
        // and list length wins. The model follows the assignment without being told.
        f.items.assign(withTags({"D"}));
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0).data(SuspensionListModel::TagRole).toString(), QStringLiteral("D"));
        // Emptying the list later hides the rows, just as starting with an empty one does.
        f.items.clear();
        QVERIFY(!f.list->body()->isVisible());
    }
};

#include "azlist_test.moc"
QB_TEST(AzListTest)
