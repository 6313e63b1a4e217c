// The digit-grouping edit formatters, each behind the filter a screen puts before it.
#include "infrastructure/component/extentions/threedigit/custom_number_formatter.h"
#include "infrastructure/component/extentions/threedigit/digit_percen_input_formatter.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "test_registry.h"

#include <QTest>

// Runs typed text through chains of edit formatters and checks the text, and mostly also the
// caret, that a field would show. A chain starts with a filter that removes unwanted characters,
// and the grouping or percent formatter then rewrites what is left or falls back to the previous
// value. Each row supplies its own values, so the rows don't depend on each other. The percent
// formatter and the filter are also called on their own, to pin down what each does without the
// other.
class KitFormattersTest : public QObject {
    Q_OBJECT
    static TextEditingValue run(const QList<TextInputFormatterPtr>& chain, const QString& before, const QString& typed) {
        // Both values get their caret at the end, as when someone types at the end of a field. The
        // previous text only shows in the result when a formatter refuses the new one.
        return applyFormatters(chain, TextEditingValue::caretAtEnd(before), TextEditingValue::caretAtEnd(typed));
    }

private slots:
    void digitSplitter_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caret");
        // Groups of three are counted from the right: 1234567 becomes 1.234.567, which is 9
        // characters, so the caret ends at 9.
        QTest::newRow("groups") << "123.456" << "1234567" << "1.234.567" << 9;
        // The filter removes the old dot first, leaving 12345, which is then grouped afresh. Dots
        // from earlier grouping therefore can't pile up.
        QTest::newRow("grouped text retyped") << "1.234" << "1.2345" << "12.345" << 6;
        QTest::newRow("leading zeros") << "0" << "0012" << "12" << 2;
        QTest::newRow("small") << "" << "999" << "999" << 3;
        // An emptied field shows 0 with the caret in front of it. This is the one row where the
        // caret is not at the end of the text.
        QTest::newRow("cleared") << "5" << "" << "0" << 0;
        QTest::newRow("letters dropped by the filter") << "12" << "12a" << "12" << 2;
        // The comma gets past the wider filter, the splitter can't read the text as a number, and
        // the old value comes back with its caret at 5.
        QTest::newRow("comma let through keeps previous") << "1.234" << "1.234," << "1.234" << 5;
        // Forty digits are far beyond a 64-bit integer, which ends at 19 digits. The edit is
        // refused, not cut short.
        QTest::newRow("too long keeps previous") << "1" << QString(40, QChar('9')) << "1" << 1;
    }
    void digitSplitter() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, caret);
        // "comma let through" models a screen whose filter lets "," in before the splitter.
        const bool wide = QString::fromLatin1(QTest::currentDataTag()).startsWith("comma");
        // The chain depends on the row's name starting with "comma". Under another name the row
        // would still pass, because digitsOnly would strip the comma and 1234 would be grouped to
        // 1.234, but the fallback would no longer be tested.
        const QList<TextInputFormatterPtr> chain{
            wide ? FilteringTextInputFormatter::allow(QStringLiteral("^[0-9,]$")) : FilteringTextInputFormatter::digitsOnly(),
            DigitSplitterInputFormatter::shared()};
        const TextEditingValue v = run(chain, before, typed);
        QCOMPARE(v.text, shown);
        // Base and extent being equal means a plain caret with nothing selected.
        QCOMPARE(v.selectionBase, caret);
        QCOMPARE(v.selectionExtent, caret);
    }

    void digitPercen_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // 100 is the highest value let through; 101 in the next row brings back the previous 10.
        QTest::newRow("100 stays") << "10" << "100" << "100";
        QTest::newRow("101 refused") << "10" << "101" << "10";
        QTest::newRow("leading zero") << "0" << "05" << "5";
        QTest::newRow("007") << "0" << "007" << "7";
        QTest::newRow("zero") << "" << "0" << "0";
        QTest::newRow("cleared") << "7" << "" << "0";
        // Thirty nines must be refused like 101, not wrap round to some number within the range.
        QTest::newRow("huge refused") << "50" << QString(30, QChar('9')) << "50";
        QTest::newRow("letter filtered") << "5" << "5x" << "5";
    }
    void digitPercen() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const TextEditingValue v =
            run({FilteringTextInputFormatter::digitsOnly(), DigitPercenInputFormatter::shared()}, before, typed);
        QCOMPARE(v.text, shown);
    }

    // Without a filter in front, the formatter itself meets a sign, a comma, a space and a digit
    // from another script. Each must give back the old 12, so -5 is neither accepted nor turned
    // into 5.
    void percenWithoutFilterNeverCrashes() {
        const TextEditingValue old = TextEditingValue::caretAtEnd(QStringLiteral("12"));
        for (const QString& t : {QStringLiteral("-5"), QStringLiteral("1,5"), QStringLiteral(" "), QStringLiteral("٣")})
            QCOMPARE(DigitPercenInputFormatter().formatEditUpdate(old, TextEditingValue::caretAtEnd(t)).text, QStringLiteral("12"));
    }

    void customNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The comma separates the decimals here and the dot groups the whole part. Of 891 two
        // digits remain.
        QTest::newRow("two decimals kept") << "1234567,891" << "1.234.567,89";
        // A comma at the end has to survive, or nobody could type on to the decimals.
        QTest::newRow("trailing comma") << "1234," << "1.234,";
        QTest::newRow("letters dropped") << "12a3b" << "123";
        // The text is taken as pieces between commas; the whole part and the first piece after it
        // are kept, the rest is dropped.
        QTest::newRow("extra pieces dropped") << "1,2,3" << "1,2";
        QTest::newRow("leading comma") << ",5" << ",5";
        QTest::newRow("regrouped") << "1.234.5678" << "12.345.678";
        QTest::newRow("three digits") << "123" << "123";
        // An empty field stays empty here, whereas the other two formatters turn it into 0.
        QTest::newRow("empty") << "" << "";
        // The expected text is left empty because this row is checked by counting instead, in the
        // branch for "long" below.
        QTest::newRow("long") << QString(60, QChar('1')) << QString();
    }
    void customNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const TextEditingValue v = run({FilteringTextInputFormatter::allow(QStringLiteral("^[0-9,.]$")), CustomNumberFormatter::shared()},
                                       QString(), typed);
        if (QByteArray(QTest::currentDataTag()) == "long") {
            // 60 digits make 20 groups of three, with 19 dots between them. Removing the dots must
            // give back the typed digits, so no length limit applies as in the splitter.
            QCOMPARE(v.text.count(QLatin1Char('.')), 19);
            QCOMPARE(QString(v.text).remove(QLatin1Char('.')), typed);
        } else {
            QCOMPARE(v.text, shown);
        }
        QCOMPARE(v.selectionBase, int(v.text.size()));
    }

    void filterMovesCaretBackByDroppedCharacters() {
        // The caret stands after "1a2", at 3. One dropped character, the a, lies before it, so it
        // moves to 2; the b lies behind it and doesn't count.
        const TextEditingValue v = FilteringTextInputFormatter::digitsOnly()->formatEditUpdate({}, {QStringLiteral("1a2b3"), 3, 3});
        QCOMPARE(v.text, QStringLiteral("123"));
        QCOMPARE(v.selectionBase, 2);
    }
};

#include "kit_formatters_test.moc"
QB_TEST(KitFormattersTest)
