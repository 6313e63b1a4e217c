/*
 * Checks the two capitalizing helpers of StringExtension against tables of input and expected
 * text. Qt Test runs a _data slot ahead of the slot with the same name and then calls that slot
 * once per row, so the names and types given to QFETCH have to match the columns added.
 */
#include "infrastructure/component/extentions/string_extension.h"
#include "test_registry.h"

#include <QTest>

class StringExtensionTest : public QObject {
    Q_OBJECT
private slots:
    void toCapitalized_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mixed case") << "sOLAR pANEL" << "Solar panel";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one letter") << "a" << "A";
        QTest::newRow("leading space") << " solar" << " solar";
        QTest::newRow("non-ASCII") << "éLODIE" << "Élodie";
        // QString holds this first letter as a surrogate pair. Upper-casing the first 16-bit unit
        // alone would change nothing, so the row passes only when the pair counts as one letter.
        QTest::newRow("outside the basic plane") << QString::fromUtf8("\xF0\x90\x90\xA8XYZ") << QString::fromUtf8("\xF0\x90\x90\x80xyz");
    }
    void toCapitalized() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StringExtension::toCapitalized(text), expected);
    }

    void toTitleCase_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("run of spaces") << "sOLAR   pANEL" << "Solar Panel";
        // A run of spaces shrinks to one space but is not trimmed away, at the start or at the
        // end.
        QTest::newRow("leading run") << "   project manager" << " Project Manager";
        QTest::newRow("trailing run") << "admin  " << "Admin ";
        QTest::newRow("one word") << "ENGINEER" << "Engineer";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only spaces") << "    " << " ";
        QTest::newRow("tabs are not spaces") << "a\tB c" << "A\tb C";
    }
    void toTitleCase() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StringExtension::toTitleCase(text), expected);
    }
};

#include "string_extension_test.moc"
QB_TEST(StringExtensionTest)
