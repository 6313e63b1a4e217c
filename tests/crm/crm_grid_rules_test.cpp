// What a connection card shows and allows, the units of a tariff group, and the bill sums.
#include "platform/record.h"
#include "presentation/crm/controllers/crm_grid_rules.h"
#include "test_registry.h"

#include <QTest>

namespace {

using Row = crm::connection_list::Datum;
using Bill = crm::bill_list::Datum;

// "P" pencil, "M" "More", "A" add picture, "C" change picture, "D" delete; "-" where not allowed.
QString permissionLetters(const crmgrid::CardPermissions& p) {
    // Every permission takes one fixed position, so the result is always five characters long and
    // a failed comparison shows at a glance which control differs: "PM-CD" means everything but
    // adding a picture.
    QString got;
    got += p.editSpecification ? u'P' : u'-';
    got += p.openYearlyEnjoy ? u'M' : u'-';
    got += p.addPicture ? u'A' : u'-';
    got += p.changePicture ? u'C' : u'-';
    got += p.deleteConnection ? u'D' : u'-';
    return got;
}

}  // namespace

// Checks the crmgrid functions as plain input and output, with no back end, controller or widget.
// Nearly every test is a pair: the _data() function lists the rows and the function of the same
// name runs once for each. A new rule or edge case therefore usually needs just another row.
class CrmGridRulesTest : public QObject {
    Q_OBJECT
private slots:
    void cardTexts_data() {
        // Selects which field of the row is filled and which card text is compared, so one table
        // covers four texts.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("amount");  // ts_amount, yei_ds or fi_amount
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("VA") << "ts" << "2200.00" << "VA" << "2200 VA";
        // The fraction is cut, not rounded: 1500.75 gives 1500, where rounding would give 1501.
        QTest::newRow("kVA keeps the whole part") << "ts" << "1500.75" << "kVA" << "1500 kVA";
        // An amount without its unit is treated as absent, even though the number is there.
        QTest::newRow("no unit") << "ts" << "2200.00" << "" << "-";
        QTest::newRow("source 1") << "ds" << "1" << "" << "Energy Bill Data";
        QTest::newRow("source 2") << "ds" << "2" << "" << "Simulated Data";
        QTest::newRow("source 3") << "ds" << "3" << "" << "Energy Accounting System";
        // A source number outside 1 to 3 shows the same dash as no source at all.
        QTest::newRow("source 7") << "ds" << "7" << "" << "-";
        QTest::newRow("no source") << "ds" << "" << "" << "-";
        QTest::newRow("finance") << "fi" << "3250000.00" << "IDR" << "3250000 IDR";
        // The average rate needs no unit, unlike the technical amount, and also loses its
        // fraction.
        QTest::newRow("rate") << "rate" << "1444.70" << "" << "1444";
        QTest::newRow("no rate") << "rate" << "" << "" << "-";
    }
    void cardTexts() {
        QFETCH(QString, key);
        QFETCH(QString, amount);
        QFETCH(QString, unit);
        QFETCH(QString, shown);
        Row row;
        // An empty cell becomes nullopt, so the row models a field that is absent and not one
        // holding an empty string.
        const auto value = amount.isEmpty() ? std::nullopt : std::optional<QString>(amount);
        const auto uom = unit.isEmpty() ? std::nullopt : std::optional<QString>(unit);
        if (key == u"ts") {
            row.tsAmount = value;
            row.tsAmountUom = uom;
            QCOMPARE(crmgrid::cardTexts(row).technicalAmount, shown);
        } else if (key == u"ds") {
            if (value) row.yeiDs = value->toInt();
            QCOMPARE(crmgrid::cardTexts(row).dataSource, shown);
        } else if (key == u"fi") {
            row.fiAmount = value;
            row.fiAmountUom = uom;
            QCOMPARE(crmgrid::cardTexts(row).financeAmount, shown);
        } else {
            row.fiAvgRate = value;
            QCOMPARE(crmgrid::cardTexts(row).averageRate, shown);
        }
    }

    // Every value of an empty row shows "-"; a present one as the card writes it.
    void absentValuesShowADash() {
        // A default-constructed row has none of its optional values, including the nested rate, so
        // this also checks that cardTexts() copes without a rate.
        const crmgrid::CardTexts empty = crmgrid::cardTexts(Row{});
        for (const QString& t : {empty.tariffGroup, empty.technicalAmount, empty.voltagePhase, empty.dataSource,
                                 empty.yearlyAmount, empty.ur, empty.financeAmount, empty.averageRate})
            QCOMPARE(t, QStringLiteral("-"));
        Row row;
        // The rate is itself optional and must be created before its fields can be written through
        // the arrow.
        row.rate.emplace();
        row.rate->rateGroup = QStringLiteral("R-1/TR");
        row.rate->powerLimit = QStringLiteral("1300 VA");
        row.yeiAmount = QStringLiteral("4200");
        row.yeiAmountUom = QStringLiteral("kWh");
        row.yeiUr = QStringLiteral("75");
        row.tsPhase = QStringLiteral("220 V - 1 Phase");
        const crmgrid::CardTexts t = crmgrid::cardTexts(row);
        // The tariff group text joins two fields of the rate, with the power limit in brackets.
        QCOMPARE(t.tariffGroup, QStringLiteral("R-1/TR (1300 VA)"));
        QCOMPARE(t.yearlyAmount, QStringLiteral("4200 kWh"));
        QCOMPARE(t.ur, QStringLiteral("75 %"));
        QCOMPARE(t.voltagePhase, QStringLiteral("220 V - 1 Phase"));
    }

    // Columns: pencil, More, picture add, Change picture, Delete Connection.
    void permissions_data() {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("hasPicture");
        QTest::addColumn<QString>("allowed");
        // For the creator in "Survey" every control is open while there is no picture; changing is
        // allowed then as well as adding.
        QTest::newRow("own, Survey") << true << "Sales" << "Survey" << false << "PMACD";
        // Once a picture exists, adding is the one control that goes away.
        QTest::newRow("own, Survey, picture") << true << "Sales" << "Survey" << true << "PM-CD";
        // Outside "Survey" the creator loses the pencil and the delete but keeps "More" and the
        // picture controls.
        QTest::newRow("own, Proposal") << true << "Sales" << "Proposal" << false << "-MAC-";
        QTest::newRow("own, Proposal, picture") << true << "Sales" << "Proposal" << true << "-M-C-";
        QTest::newRow("other, Survey") << false << "Sales" << "Survey" << false << "-----";
        QTest::newRow("other, Proposal, picture") << false << "Sales" << "Proposal" << true << "-----";
        // An administrator gets all five whatever the other inputs are: not the creator here, and
        // adding stays allowed although a picture exists.
        QTest::newRow("admin, Survey") << false << "Administrator" << "Survey" << true << "PMACD";
        QTest::newRow("admin, Proposal") << false << "Administrator" << "Proposal" << true << "PMACD";
        QTest::newRow("own admin, Proposal, picture") << true << "Administrator" << "Proposal" << true << "PMACD";
    }
    void permissions() {
        QFETCH(bool, own);
        QFETCH(QString, role);
        QFETCH(QString, stage);
        QFETCH(bool, hasPicture);
        QFETCH(QString, allowed);
        QCOMPARE(permissionLetters(crmgrid::cardPermissions(own, role, stage, hasPicture)), allowed);
    }

    void takesNewConnections_data() {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("takes");
        QTest::newRow("own survey") << true << "Survey" << true;
        QTest::newRow("not own survey") << false << "Survey" << false;
        // Both conditions have to hold; owning the survey is not enough in a later stage.
        QTest::newRow("own survey, Proposal") << true << "Proposal" << false;
    }
    void takesNewConnections() {
        QFETCH(bool, flag);
        QFETCH(QString, stage);
        QFETCH(bool, takes);
        QCOMPARE(crmgrid::takesNewConnections(flag, stage), takes);
    }

    // A field job's variant: the creator alone gets every control, whatever the role or stage;
    // the list (and with it the adding) only in "Survey".
    void fieldJobCardPermissions_data() {
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("hasPicture");
        QTest::addColumn<QString>("allowed");
        QTest::newRow("creator, no picture") << true << false << "PMACD";
        // The same result as for the creator of an ordinary card in "Survey": an existing picture
        // takes away the adding alone.
        QTest::newRow("creator, picture") << true << true << "PM-CD";
        QTest::newRow("other user, no picture") << false << false << "-----";
        QTest::newRow("other user, picture") << false << true << "-----";
    }
    void fieldJobCardPermissions() {
        QFETCH(bool, own);
        QFETCH(bool, hasPicture);
        QFETCH(QString, allowed);
        QCOMPARE(permissionLetters(crmgrid::fieldJobCardPermissions(own, hasPicture)), allowed);
    }

    void fieldJobShowsConnections_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("shows");
        QTest::newRow("Survey") << "Survey" << true;
        QTest::newRow("Proposal") << "Proposal" << false;
        QTest::newRow("Draft") << "Draft" << false;
        // An empty stage hides the connections; it is not taken as "Survey".
        QTest::newRow("none") << "" << false;
    }
    void fieldJobShowsConnections() {
        QFETCH(QString, stage);
        QFETCH(bool, shows);
        QCOMPARE(crmgrid::fieldJobShowsConnections(stage), shows);
    }

    void units_data() {
        QTest::addColumn<QString>("maxUom");
        // The two lists agree for a known unit and differ for an unknown or empty one, where a
        // loaded rate offers nothing and a chosen rate offers all three.
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("chosen");
        const QStringList all{"VA", "kVA", "MVA"};
        QTest::newRow("VA") << "VA" << QStringList{"VA"} << QStringList{"VA"};
        // The largest unit of the rate is the upper end of the list, so "kVA" brings "VA" with it
        // but not "MVA".
        QTest::newRow("kVA") << "kVA" << QStringList{"VA", "kVA"} << QStringList{"VA", "kVA"};
        QTest::newRow("MVA") << "MVA" << all << all;
        QTest::newRow("W") << "W" << QStringList{} << all;
        QTest::newRow("none") << "" << QStringList{} << all;
    }
    void units() {
        QFETCH(QString, maxUom);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, chosen);
        QCOMPARE(crmgrid::unitsForLoadedRate(maxUom), loaded);
        QCOMPARE(crmgrid::unitsForChosenRate(maxUom), chosen);
    }

    void sums_data() {
        QTest::addColumn<QStringList>("values");  // "~" is an absent value
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("yearly");
        // The yearly figure is the average bill times twelve: 400 over 2 bills is 200, times 12 is
        // 2400, written with a dot between thousands.
        QTest::newRow("two") << QStringList{"100.00", "300.00"} << qint64(400) << "2.400";
        // 31 * 12 / 3 is 124. Dividing first in whole numbers would give 10 * 12 = 120, so the
        // fraction of the average must not be lost.
        QTest::newRow("three") << QStringList{"10", "10", "11"} << qint64(31) << "124";
        // No bills must give "0" and not a division by zero.
        QTest::newRow("none") << QStringList{} << qint64(0) << "0";
        // A bill without a value adds nothing to the sum but still counts in the average: 250 / 2
        // * 12 = 1500.
        QTest::newRow("absent counts 0") << QStringList{"~", "250.00"} << qint64(250) << "1.500";
        // Rounding comes after adding: 200.80 becomes 201, while rounding each bill first would
        // give 200. The yearly text then starts from the rounded sum, 201 / 2 * 12 = 1206.
        QTest::newRow("fraction counts") << QStringList{"100.40", "100.40"} << qint64(201) << "1.206";
        QTest::newRow("half rounds away from zero") << QStringList{"0.50", "2.00"} << qint64(3) << "18";
        // -2.50 becomes -3, not -2, and one bill makes that -3 * 12 = -36.
        QTest::newRow("negative half") << QStringList{"-2.50"} << qint64(-3) << "-36";
    }
    void sums() {
        QFETCH(QStringList, values);
        QFETCH(qint64, total);
        QFETCH(QString, yearly);
        QList<Bill> bills;
        for (const QString& v : values) {
            Bill b;
            // For "~" the field is left unset, yet the bill is still appended below and so is part
            // of bills.size().
            if (v != u"~") b.lwbp = v;
            bills << b;
        }
        // The pointer to member tells billSum() which column of the bills to add up.
        const qint64 sum = crmgrid::billSum(bills, &Bill::lwbp);
        QCOMPARE(sum, total);
        QCOMPARE(crmgrid::yearlyText(sum, bills.size()), yearly);
    }

    void billTexts_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("grouped") << "1234567.00" << "1.234.567";
        // Bill figures round to the nearest whole number, unlike the card amounts, which drop the
        // fraction.
        QTest::newRow("nearest") << "10.60" << "11";
        // An absent bill figure reads "0", where an absent card value reads "-".
        QTest::newRow("absent") << "~" << "0";
    }
    void billTexts() {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(crmgrid::billFigureText(value == u"~" ? std::nullopt : std::optional<QString>(value)), shown);
    }

    void monthYear_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("day") << "2024-05-01" << "May 2024";
        // The month is the one written in the text. Midnight UTC on 1 December must not slip back
        // to November in a time zone west of UTC.
        QTest::newRow("with time") << "2025-12-01T00:00:00.000000Z" << "December 2025";
    }
    void monthYear() {
        QFETCH(QString, date);
        QFETCH(QString, shown);
        QCOMPARE(crmgrid::monthYear(date), shown);
    }

    void integerPart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::newRow("zero fraction") << "2200.00" << "2200";
        QTest::newRow("fraction dropped") << "1500.75" << "1500";
        // Cutting goes toward zero; rounding down would give -8.
        QTest::newRow("negative toward zero") << "-7.9" << "-7";
        QTest::newRow("whole") << "42" << "42";
        QTest::newRow("unreadable") << "abc" << "~";
    }
    void integerPart() {
        QFETCH(QString, text);
        QFETCH(QString, part);
        // "~" stands for no result, so text that is not a number is told apart from an empty
        // string or a zero.
        QCOMPARE(crmgrid::integerPart(text).value_or(QStringLiteral("~")), part);
    }
};

QB_TEST(CrmGridRulesTest)
#include "crm_grid_rules_test.moc"
