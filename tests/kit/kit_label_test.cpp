// The kit's labels show typed text as typed; the rich label escapes every part it is handed.
#include "infrastructure/component/atom/label/elided_title.h"
#include "infrastructure/component/atom/label/kit_label.h"
#include "test_registry.h"
#include "typed_text.h"

#include <QTest>

// Checks that text containing markup reaches the screen as the characters typed, in plain labels,
// rich labels, tooltips and cut titles. The samples come from the typedtext helpers, whose read()
// examines a widget and reports the samples it found along with any faults. Tests check both,
// since a widget that shows nothing would have no faults either. The escaping beneath the rich
// label is tested on its own, pattern by pattern.
class KitLabelTest : public QObject {
    Q_OBJECT
private slots:
    void aKitLabelShowsTypedTextAsTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");
        QTest::newRow("bold") << typedtext::bold() << "bold";
        QTest::newRow("a picture of the disk") << typedtext::picture() << "picture";
        QTest::newRow("a red heading") << typedtext::heading() << "heading";
        // This sample joins several markers; looking for one of them is enough here.
        QTest::newRow("all three") << typedtext::all() << "bold";
    }
    void aKitLabelShowsTypedTextAsTyped() {
        QFETCH(QString, text);
        QFETCH(QString, found);
        KitLabel label(text);
        QCOMPARE(label.text(), text);
        const auto report = typedtext::read(&label);
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join('\n')));
        QVERIFY(report.found.contains(found));
        // The format must hold for the label's whole life, not only for the text given at
        // construction.
        label.setText(text + QStringLiteral(" again"));  // a later text too
        QVERIFY(typedtext::read(&label).faults.isEmpty());
        // What the check is for: Qt's own label draws the same text as markup.
        QLabel guessing(text);
        // A control for the test itself: QLabel guesses the format from the text by default, so
        // read() must find faults here. If it did not, the empty fault lists above would prove
        // nothing.
        QVERIFY(!typedtext::read(&guessing).faults.isEmpty());
    }

    void aLineBreakTagAndAnAmpersandStayCharacters() {
        KitLabel label(QStringLiteral("x<br>y & <u>z</u>"));
        QCOMPARE(typedtext::shownText(label.text(), label.textFormat() == Qt::PlainText), QStringLiteral("x<br>y & <u>z</u>"));
    }

    void aRichLabelDrawsItsPatternAroundEscapedParts() {
        // Only the pattern is markup. The parts are escaped before they go in, so their tags show
        // as characters inside the bold text.
        RichLabel label(QStringLiteral("<b>%1</b> asked for %2"), {typedtext::bold(), typedtext::picture()});
        QCOMPARE(label.textFormat(), Qt::RichText);
        QVERIFY(!label.openExternalLinks());
        QCOMPARE(typedtext::shownText(label.text(), false), typedtext::bold() + QStringLiteral(" asked for ") + typedtext::picture());
        const auto report = typedtext::read(&label);
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join('\n')));
        QCOMPARE(report.found, (QSet<QString>{"bold", "picture"}));
        // The same label can change between both kinds, and the text format has to change with
        // each call; setRich() afterwards must escape its parts again.
        label.setPlain(typedtext::heading());
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.text(), typedtext::heading());
        label.setRich(QStringLiteral("<i>%1</i>"), {typedtext::heading()});
        QCOMPARE(typedtext::shownText(label.text(), false), typedtext::heading());
    }

    void escapedReplacesEachNumberOnce_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("expected");
        // The pattern is read once and inserted parts are not searched again. Chained QString::arg
        // calls would replace the "%2" that came in with the first part too.
        QTest::newRow("a part holding a number stays") << "%1|%2" << QStringList{"%2", "<b>"} << "%2|&lt;b&gt;";
        QTest::newRow("markup of the pattern kept") << "<b>%1</b>" << QStringList{"a & b"} << "<b>a &amp; b</b>";
        // Parts are numbered from 1, so "%0" is no placeholder, and neither is a percent sign
        // followed by a space.
        QTest::newRow("a number without its part stays") << "%1 %3 100% %0" << QStringList{"x"} << "x %3 100% %0";
        QStringList eleven;
        // Fills the parts with 10, 20 up to 110, so "%11" must give 110; read as "%1" and a "1" it
        // would give 101.
        for (int i = 1; i <= 11; ++i) eleven << QString::number(i * 10);
        QTest::newRow("two digits") << "%11 %1" << eleven << "110 10";
        // There is no tenth part, so the number falls back to its first digit: "%1" becomes x and
        // the 0 stays as text.
        QTest::newRow("two digits beyond the parts read as one") << "%10" << QStringList{"x"} << "x0";
        QTest::newRow("a closing percent") << "50%" << QStringList{"x"} << "50%";
    }
    void escapedReplacesEachNumberOnce() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, parts);
        QFETCH(QString, expected);
        QCOMPARE(KitText::escaped(pattern, parts), expected);
    }

    void aToolTipShowsTypedTextOnOneLine() {
        // An empty text must stay empty without any wrapping markup, because Qt shows no tooltip
        // for an empty string.
        QCOMPARE(KitText::toolTip(QString()), QString());
        QWidget w;
        w.setToolTip(KitText::toolTip(typedtext::all()));
        const auto report = typedtext::read(&w);
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join('\n')));
        QCOMPARE(report.found, (QSet<QString>{"bold", "picture", "heading"}));
        // Laid out as a plain tooltip: one line as wide as the text.
        KitLabel plain(QStringLiteral("Panel surya 450 Wp & inverter"));
        QLabel tip(KitText::toolTip(plain.text()));
        tip.setWordWrap(true);  // as Qt's tooltip does for rich text
        // Equal size hints show two things at once: the text does not wrap despite word wrap, and
        // the escaped "&" is drawn as a single character.
        QCOMPARE(tip.sizeHint(), plain.sizeHint());
    }

    void anElidedTitleKeepsTheTypedTextInTextAndTooltip() {
        ElidedTitle title(typedtext::all());
        // Too narrow for the whole sample, so the title has to cut it.
        title.resize(120, 20);
        const auto report = typedtext::read(&title);
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join('\n')));
        QVERIFY(report.found.contains("heading"));  // from the tooltip; the text is cut
    }
};

#include "kit_label_test.moc"
QB_TEST(KitLabelTest)
