// A project's progress from its stage pictures.
#include "datalayers/models/project/project_detail_response_model.h"
#include "presentation/crm/controllers/crm_project_progress.h"
#include "test_registry.h"

#include <QTest>

namespace {
using Picture = project::project_detail::Image;

// Sets just the two fields the rows vary; everything else in the picture keeps its default.
Picture picture(const QString& category, const QString& sub) {
    Picture p;
    p.category = category;
    p.categorySub = sub;
    return p;
}
}  // namespace

class CrmProjectProgressTest : public QObject {
    Q_OBJECT
private slots:
    void countPercent_data() {
        QTest::addColumn<QStringList>("pictures");  // "category/sub" pairs
        QTest::addColumn<QString>("percent");
        QTest::newRow("none") << QStringList{} << "0";
        QTest::newRow("timeline") << QStringList{"Timeline/Project Timeline Implementation"} << "25";
        QTest::newRow("timeline and shipping")
            << QStringList{"Timeline/Project Timeline Implementation", "Logistic/Shipping"} << "33";
        // The category has one "s" after "Commi" and the part has two; the text must stay exactly
        // so, since it is passed on as typed.
        QTest::newRow("commissioning test") << QStringList{"Commisioning/Commissioning Test"} << "12";
        // The category differs from the "Installation" used in the full row, yet the part still
        // earns its 25.
        QTest::newRow("proposed installation counts")
            << QStringList{"Proposed Installation/Installation"} << "25";
        // Two arrival pictures give 8, not 16, so extra uploads of one part don't raise the
        // progress.
        QTest::newRow("a part counts once") << QStringList{"Logistic/Arrival", "Logistic/Arrival"} << "8";
        QTest::newRow("timeline needs its category") << QStringList{"Logistic/Project Timeline Implementation"} << "0";
        // Shares have to be summed before rounding: whole numbers such as 25 + 8 + 8 + 8 + 25 + 12
        // + 12 would stop at 98.
        QTest::newRow("all seven") << QStringList{"Timeline/Project Timeline Implementation",
                                                  "Logistic/Shipping",
                                                  "Logistic/Stepping",
                                                  "Logistic/Arrival",
                                                  "Installation/Installation",
                                                  "Commisioning/Commissioning Test",
                                                  "Commisioning/Running Test & Training"}
                                   << "100";
    }
    void countPercent() {
        QFETCH(QStringList, pictures);
        QFETCH(QString, percent);
        QList<Picture> list;
        // Splits at the first slash only, so "Logistic/Shipping" becomes category "Logistic" and
        // part "Shipping", and a later slash would stay in the part.
        for (const QString& p : pictures) list.append(picture(p.section('/', 0, 0), p.section('/', 1)));
        QCOMPARE(crmprogress::countPercent(list), percent);
    }
};

QB_TEST(CrmProjectProgressTest)
#include "crm_project_progress_test.moc"
