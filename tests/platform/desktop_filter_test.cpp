/*
 * Checks the glob list built from plain extensions, both as exact text and by matching sample
 * names against it. Each data row supplies a name and whether one of the globs should match it.
 */
#include "platform/desktop.h"
#include "test_registry.h"

#include <QRegularExpression>
#include <QTest>

// The pickers' name filters match an extension in any letter case.
class DesktopFilterTest : public QObject {
    Q_OBJECT
private slots:
    void matchesAnyCase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("lower") << "atap.jpg" << true;
        QTest::newRow("upper") << "ATAP.JPG" << true;
        QTest::newRow("mixed") << "Denah.Pdf" << true;
        QTest::newRow("digit in extension") << "clip.MP4" << true;
        QTest::newRow("other extension") << "sheet.xlsx" << false;
        QTest::newRow("extension inside the name") << "a.jpg.txt" << false;
    }
    void matchesAnyCase() {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        const QString filter = qb::Desktop::nameFilter({"jpg", "pdf", "mp4"});
        // A letter becomes a two-case set and a digit stays bare, so mp4 turns into [mM][pP]4. A
        // single space separates the globs, which the split below relies on.
        QCOMPARE(filter, QString("*.[jJ][pP][gG] *.[pP][dD][fF] *.[mM][pP]4"));
        // Matched case-sensitively, as the Linux pickers do.
        bool matched = false;
        // The converted expression is anchored to the whole name, so a.jpg.txt fails although it
        // contains .jpg.
        for (const auto& glob : filter.split(' '))
            matched |= QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob)).match(name).hasMatch();
        QCOMPARE(matched, shown);
    }
    void noExtensionsAllowsEverything() { QCOMPARE(qb::Desktop::nameFilter({}), QString()); }
};

QB_TEST(DesktopFilterTest)
#include "desktop_filter_test.moc"
