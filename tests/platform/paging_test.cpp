/*
 * Tests the paging rule that lists share: which page and question an ask carries, and what a reply
 * does to the page and question shown. The table test brings a Paging to page 3 of the search
 * "solar", makes one ask, lands one reply and compares the outcome with its row. The second test
 * drives the same rule through run, with a coroutine standing in for the request. Asking alone
 * does not change what is shown; that happens when a good reply to the latest ask lands.
 */
#include "await_task.h"
#include "platform/paging.h"
#include "test_registry.h"

#include <QTest>

namespace {

// Stale makes two asks and lands the reply of the first; the others make one ask and land its
// reply.
enum Action { Search, Sort, Page, Reload, Stale };

// A list on page 3 of five, its rows answering the search "solar".
void showPageThree(qb::Paging& p) {
    // Both asks are landed, since the question and the page count as shown only once their replies
    // are in.
    const qb::PageAsk first = p.newQuestion({.search = QStringLiteral("solar")});
    p.land(first, {.good = true, .rows = 10, .currentPage = 1, .lastPage = 5});
    const qb::PageAsk third = p.turnTo(3);
    p.land(third, {.good = true, .rows = 10, .currentPage = 3, .lastPage = 5});
}

// A reply of the shape most lists get.
struct Meta {
    std::optional<qint64> currentPage;
    std::optional<qint64> lastPage;
};
struct Data {
    QList<int> data;
    std::optional<Meta> meta;
};
struct Reply {
    std::optional<bool> status;
    std::optional<Data> data;
};

}  // namespace

class PagingTest : public QObject {
    Q_OBJECT
private slots:
    void rule_data() {
        // Action and Landing travel through the table as plain ints, so neither enum has to be
        // declared as a metatype.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("turnTo");
        QTest::addColumn<bool>("good");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("current");  // 0: the reply names none
        QTest::addColumn<int>("last");     // 0: the reply names none
        QTest::addColumn<int>("askedPage");
        QTest::addColumn<QString>("askedSearch");
        QTest::addColumn<QString>("askedSort");
        QTest::addColumn<int>("landing");
        QTest::addColumn<int>("nextPage");  // the step back's page; 0 without one
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("applied");

        using L = qb::Paging::Landing;
        // The search field holds "roof" in every row; only a new question reads it.
        QTest::newRow("search from page 3 asks page 1")
            << int(Search) << 0 << true << 8 << 1 << 1 << 1 << "roof" << "" << int(L::Shown) << 0 << 1 << "roof";
        // The expected search is "solar" and not the "roof" in the field: sorting must not pick up
        // text that was typed but never searched.
        QTest::newRow("sort keeps the page and the search shown")
            << int(Sort) << 0 << true << 10 << 3 << 5 << 3 << "solar" << "created_at" << int(L::Shown) << 0 << 3 << "solar";
        QTest::newRow("page link asks the question shown")
            << int(Page) << 4 << true << 10 << 4 << 5 << 4 << "solar" << "" << int(L::Shown) << 0 << 4 << "solar";
        // Page 4 is asked for but the reply says it is page 5, and 5 is what gets shown.
        QTest::newRow("page shown is the reply's own")
            << int(Page) << 4 << true << 10 << 5 << 5 << 4 << "solar" << "" << int(L::Shown) << 0 << 5 << "solar";
        QTest::newRow("reload keeps page and question")
            << int(Reload) << 0 << true << 10 << 3 << 5 << 3 << "solar" << "" << int(L::Shown) << 0 << 3 << "solar";
        // Page 3 came back empty and the last page is now 2, so page 2 is asked next. Until that
        // reply lands, page 3 stays the page shown.
        QTest::newRow("emptied page steps back to the last page")
            << int(Reload) << 0 << true << 0 << 3 << 2 << 3 << "solar" << "" << int(L::StepBack) << 2 << 3 << "solar";
        QTest::newRow("emptied page without a last page steps back to 1")
            << int(Reload) << 0 << true << 0 << 0 << 0 << 3 << "solar" << "" << int(L::StepBack) << 1 << 3 << "solar";
        // A last page of 7 is no step back from 4, so the rule falls back to page 1, which ends
        // the search for rows.
        QTest::newRow("empty page whose last page is not below steps back to 1")
            << int(Page) << 4 << true << 0 << 4 << 7 << 4 << "solar" << "" << int(L::StepBack) << 1 << 3 << "solar";
        QTest::newRow("empty first page is shown")
            << int(Search) << 0 << true << 0 << 1 << 1 << 1 << "roof" << "" << int(L::Shown) << 0 << 1 << "roof";
        QTest::newRow("failed next changes nothing")
            << int(Page) << 4 << false << 0 << 0 << 0 << 4 << "solar" << "" << int(L::Failed) << 0 << 3 << "solar";
        QTest::newRow("failed search keeps the question shown")
            << int(Search) << 0 << false << 0 << 0 << 0 << 1 << "roof" << "" << int(L::Failed) << 0 << 3 << "solar";
        QTest::newRow("late reply of an older ask is dropped")
            << int(Stale) << 0 << true << 10 << 1 << 5 << 3 << "solar" << "" << int(L::Dropped) << 0 << 3 << "solar";
    }

    void rule() {
        QFETCH(int, action);
        QFETCH(int, turnTo);
        QFETCH(bool, good);
        QFETCH(int, rows);
        QFETCH(int, current);
        QFETCH(int, last);
        QFETCH(int, askedPage);
        QFETCH(QString, askedSearch);
        QFETCH(QString, askedSort);
        QFETCH(int, landing);
        QFETCH(int, nextPage);
        QFETCH(int, shown);
        QFETCH(QString, applied);

        qb::Paging p;
        showPageThree(p);
        qb::PageAsk ask;
        switch (action) {
        case Search: ask = p.newQuestion({.search = QStringLiteral("roof")}); break;
        case Sort: {
            // Starts from a copy of the question shown, so only the sort differs and the search is
            // carried along.
            qb::PageQuestion q = p.applied();
            q.sort = QStringLiteral("created_at");
            ask = p.keepPage(q);
            break;
        }
        case Page: ask = p.turnTo(turnTo); break;
        case Reload: ask = p.reload(); break;
        case Stale:
            ask = p.reload();
            // The second reload makes the first ask an old one; its own ask is not needed, so the
            // result is dropped.
            p.reload();
            break;
        }
        QCOMPARE(ask.page, askedPage);
        QCOMPARE(ask.question.search, askedSearch);
        QCOMPARE(ask.question.sort, askedSort);

        qb::PageReply reply{.good = good, .rows = rows};
        // A 0 in the table leaves the optional empty, so the rule sees a reply that names no page,
        // not one that names page 0.
        if (current) reply.currentPage = current;
        if (last) reply.lastPage = last;
        const qb::Paging::Outcome out = p.land(ask, reply);
        QCOMPARE(int(out.landing), landing);
        if (nextPage) {
            QCOMPARE(out.next.page, nextPage);
            QCOMPARE(out.next.question, ask.question);
            // The step back is already registered as the newest ask, so its reply can be landed
            // without asking again.
            QVERIFY(p.isLatest(out.next.ticket));
        }
        QCOMPARE(p.page()(), shown);
        QCOMPARE(p.applied().search, applied);
        // The arrows step from the page shown, whatever was asked before.
        QCOMPARE(p.turnTo(p.page()() + 1).page, shown + 1);
    }

    // A load steps back from an emptied page until a page with rows, and shows only that one.
    void runStepsBack() {
        qb::Paging p;
        showPageThree(p);
        QObject owner;
        qb::Rx<bool> busy;
        QList<int> asked;
        QList<int> shownRows;
        // Pages 3 and 2 are empty now; page 1 keeps a row.
        auto call = [&asked](qb::PageAsk a) -> QCoro::Task<std::optional<Reply>> {
            asked.append(a.page);
            // The last page is 2 in each reply. From page 3 that gives a step to 2; from the empty
            // page 2 it is not below, so the next ask is page 1.
            Reply r{.status = true, .data = Data{.meta = Meta{.currentPage = a.page, .lastPage = 2}}};
            if (a.page == 1) r.data->data = {7};
            co_return r;
        };
        auto show = [&shownRows](const std::optional<Reply>& r) { shownRows = r->data->data; };
        awaitTask(p.run(&owner, p.reload(), call, show, &busy));
        QCOMPARE(asked, (QList<int>{3, 2, 1}));
        QCOMPARE(shownRows, QList<int>{7});
        QCOMPARE(p.page()(), 1);
        // The flag must be down again after the whole chain of three asks, not left up by a step
        // back.
        QVERIFY(!busy());
    }
};

QB_TEST(PagingTest)
#include "paging_test.moc"
