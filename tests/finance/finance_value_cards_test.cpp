/*
 * Builds each billing card directly, without a backend or navigation, and reads back the labels
 * and options it exposes. The date card is driven by a data table, while the unit and value cards
 * use fixed inputs. Between them the checks pin how raw values become shown text and which
 * defaults apply when an option is left out.
 */
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/biling/card_with_no.h"
#include "infrastructure/component/molekul/biling/card_with_unit.h"
#include "infrastructure/component/molekul/biling/card_with_value.h"
#include "test_registry.h"

#include <QLabel>
#include <QTest>

// The billing value cards: the date flag, the kWh value, the suffix and the colours.
class FinanceValueCardsTest : public QObject {
    Q_OBJECT

private slots:
    void cardWithNo_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("isDate");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << "2024-03-05" << true << "05 March 2024";
        // The time part is dropped, so this row shows the same text as the bare date.
        QTest::newRow("date and time") << "2024-03-05T10:00:00.000000Z" << true << "05 March 2024";
        QTest::newRow("no date flag") << "2024-03-05" << false << "2024-03-05";
        // Text that doesn't parse as a date is shown unchanged, even with the flag on.
        QTest::newRow("not a date") << "soon" << true << "soon";
    }
    void cardWithNo() {
        QFETCH(QString, value);
        QFETCH(bool, isDate);
        QFETCH(QString, shown);
        CardWithNo card(QStringLiteral("Contract No"), value, isDate);
        QCOMPARE(card.valueLabel()->text(), shown);
        QCOMPARE(card.findChild<QLabel*>("cardWithNoLabel")->text(), QString("Contract No."));
    }

    // 1234.5 is shown as "1.234,50": a dot groups thousands, a comma marks decimals, and two
    // places are kept. The unit label is expected to read "kWh" although "MWh" is passed in.
    void cardWithUnit() {
        CardWithUnit card(QStringLiteral("On Going"), 1234.5, QStringLiteral("MWh"));
        QCOMPARE(card.valueLabel()->text(), QString("1.234,50"));
        QCOMPARE(card.unitLabel()->text(), QString("kWh"));
    }

    void cardWithValue() {
        CardWithValue plain({.label = QStringLiteral("Discount"), .value = QStringLiteral("10")});
        // With no suffix given there is no suffix label, so suffixLabel() is null and must be
        // tested before use.
        QVERIFY(!plain.suffixLabel());
        QCOMPARE(plain.options().color, KitColor::white);
        // The text colour is read from the label's palette, so a card that coloured its text by
        // another route could fail here.
        QCOMPARE(plain.valueLabel()->palette().color(QPalette::WindowText), KitColor::argb(KitColor::darkText));
        CardWithValue coloured({.label = QStringLiteral("Total Billing Months"),
                                .value = QStringLiteral("12"),
                                .suffix = QStringLiteral("Months"),
                                .cardColor = KitColor::successGreen,
                                .textColor = KitColor::white});
        QCOMPARE(coloured.suffixLabel()->text(), QString("Months"));
        QCOMPARE(coloured.options().color, KitColor::successGreen);
        QCOMPARE(coloured.valueLabel()->palette().color(QPalette::WindowText), KitColor::argb(KitColor::white));
    }
};

QB_TEST(FinanceValueCardsTest)

#include "finance_value_cards_test.moc"
