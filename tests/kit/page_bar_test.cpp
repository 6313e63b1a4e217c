/*
 * Checks how a list of page links becomes a row of buttons. Data rows feed single links to
 * PageBar::targetPage, which gives the page to ask for, and to PageBar::contentOf, which chooses
 * between an icon and the label. The last slot builds a whole bar, clicks each box and compares
 * the pages passed to onPage.
 */
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/ion/color.h"
#include "test_registry.h"

#include <QTest>

class PageBarTest : public QObject {
    Q_OBJECT

    static PageLink link(const QString& label, bool url, bool active = false) {
        PageLink l;
        l.label = label;
        // The address names page 2 for every link, so a target of 4 can only come from the label
        // or the current page. A link without an address leads nowhere.
        if (url) l.url = QStringLiteral("http://x.test/api/v1/lead/index?page=2");
        l.active = active;
        return l;
    }

private slots:
    void targetPage_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("url");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("target");  // -1: nothing
        // Previous and next count from the current page, 3 - 1 = 2 and 3 + 1 = 4, while a number
        // is its own target.
        QTest::newRow("previous") << "&laquo; Previous" << true << 3 << 2;
        QTest::newRow("next") << "Next &raquo;" << true << 3 << 4;
        QTest::newRow("number") << "4" << true << 1 << 4;
        QTest::newRow("no url") << "4" << false << 1 << -1;
        QTest::newRow("previous no url") << "&laquo; Previous" << false << 1 << -1;
        QTest::newRow("ellipsis") << "..." << true << 1 << -1;
        // targetPage compares case, while contentOf ignores it: "NEXT &RAQUO;" still gets the next
        // icon.
        QTest::newRow("other case steps nowhere") << "next &raquo;" << true << 3 << -1;
    }
    void targetPage() {
        QFETCH(QString, label);
        QFETCH(bool, url);
        QFETCH(int, current);
        QFETCH(int, target);
        const auto page = PageBar::targetPage(link(label, url), current);
        QCOMPARE(page.value_or(-1), target);
    }

    void contentOf_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("content");
        QTest::newRow("previous") << "&laquo; Previous" << int(PageBar::Content::Previous);
        QTest::newRow("next") << "Next &raquo;" << int(PageBar::Content::Next);
        QTest::newRow("next other case") << "NEXT &RAQUO;" << int(PageBar::Content::Next);
        QTest::newRow("number") << "12" << int(PageBar::Content::Label);
    }
    void contentOf() {
        QFETCH(QString, label);
        QFETCH(int, content);
        QCOMPARE(int(PageBar::contentOf(link(label, true))), content);
    }

    void boxesFollowTheLinks() {
        QList<int> asked;
        PageBar bar({.links = {link("&laquo; Previous", false), link("1", true, true), link("2", true),
                               link("Next &raquo;", true)},
                     .currentPage = 1,
                     .onPage = [&](int p) { asked << p; }});
        const auto boxes = bar.boxes();
        QCOMPARE(boxes.size(), 4);
        auto* active = qobject_cast<KitButton*>(boxes[1]);
        QCOMPARE(active->look().background, KitColor::argb(KitColor::brandRed));
        QCOMPARE(active->look().text, QString("1"));
        QVERIFY(qobject_cast<KitButton*>(boxes[0])->hasIcon());
        // The colour stores its alpha in limited steps, so one half is compared with a tolerance.
        QVERIFY(qAbs(qobject_cast<KitButton*>(boxes[2])->look().background.alphaF() - 0.5f) < 0.01f);
        for (QWidget* b : boxes) qobject_cast<KitButton*>(b)->click();
        // Previous has no address and asks for nothing. "1" and "2" ask for themselves and next
        // asks for 1 + 1 = 2, which gives 1, 2, 2.
        QCOMPARE(asked, QList<int>({1, 2, 2}));
    }
};

QB_TEST(PageBarTest)
#include "page_bar_test.moc"
