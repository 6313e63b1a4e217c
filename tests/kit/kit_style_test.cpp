// Styles, spacers, assets and the menu bubble outline.
#include "infrastructure/component/extentions/gap_separate.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/organism/global/tooltip_shape.h"
#include "test_registry.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QSvgRenderer>
#include <QTest>
#include <QVBoxLayout>

// Most slots build their own objects and compare numbers, without showing a window. What they
// share is the application-wide theme, installed once before them, so their order does not matter
// but that set-up does.
class KitStyleTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before the other slots. The font slots read QApplication::font() and
    // AppTheme::fontLoaded(), so they depend on this call.
    void initTestCase() { AppTheme::install(*qApp); }

    // There is nothing to put a gap between with no widget or one, so the list comes back as it
    // went in.
    void gapSeparateKeepsShortLists() {
        QWidget a;
        QCOMPARE(GapSeparate::separate({}, 10), QList<QWidget*>{});
        const QList<QWidget*> one{&a};
        QCOMPARE(GapSeparate::separate(one, 10), one);
    }

    // Three widgets have two gaps, so 3 + 2 = 5 entries: the widgets at 0, 2 and 4, the boxes at 1
    // and 3.
    void gapSeparatePutsSquareBoxesBetween() {
        QWidget a, b, c;
        const QList<QWidget*> out = GapSeparate::separate({&a, &b, &c}, 10);
        QCOMPARE(out.size(), 5);
        QCOMPARE(out[0], &a);
        QCOMPARE(out[2], &b);
        QCOMPARE(out[4], &c);
        for (int i : {1, 3}) {
            QCOMPARE(out[i]->minimumSize(), QSize(10, 10));
            QCOMPARE(out[i]->maximumSize(), QSize(10, 10));
            // Only the boxes are deleted here. The even entries are the stack widgets above, and
            // deleting one would destroy it twice.
            delete out[i];
        }
    }

    void spacersAddSizeOnTheirOwnAxisOnly() {
        QWidget column;
        auto* v = new QVBoxLayout(&column);
        // Margins and spacing are zeroed so that the size hint is the sum of the spacers alone.
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        paddingRowEnter.addTo(v);
        QCOMPARE(v->sizeHint().height(), 0);
        QWidget row;
        auto* h = new QHBoxLayout(&row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        paddingRowEnter.addTo(h);
        QCOMPARE(h->sizeHint().width(), 20);
        // The column still holds paddingRowEnter, which adds 0 to its height, so the 20 comes from
        // paddingItem.
        paddingItem.addTo(v);
        QCOMPARE(v->sizeHint().height(), 20);
    }

    void styleCopyKeepsSizeWeightAndFamily() {
        // copyWith replaces the colour and returns a new style. The shared regular4 must stay
        // without one, or every text drawn with it would change.
        const TextStyle dark = regular4.copyWith(0xFF3F3F3F);
        QCOMPARE(dark.size, 14);
        QCOMPARE(dark.weight, int(QFont::Normal));
        QCOMPARE(*dark.color, QRgb(0xFF3F3F3F));
        QVERIFY(!regular4.color.has_value());
        QCOMPARE(dark.font().family(), QApplication::font().family());
        QCOMPARE(dark.font().pixelSize(), 14);
        QCOMPARE(headingSemi2.font().weight(), QFont::DemiBold);
        QCOMPARE(headingB1.size, 24);
    }

    void montserratIsTheApplicationFont() {
        QVERIFY(AppTheme::fontLoaded());
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Montserrat")));
        QCOMPARE(QApplication::font().family(), QStringLiteral("Montserrat"));
    }

    // The faces the login page does not draw come with their first text style.
    void everyWeightDrawsItsOwnFace() {
        for (int weight : {QFont::Light, QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold, QFont::ExtraBold}) {
            // QFontInfo reports the face the font system really picked, while QFont only repeats
            // the request. A weight without its own face would show up here as another weight or
            // family.
            const QFontInfo face(TextStyle{14, weight}.font());
            QCOMPARE(face.family(), QStringLiteral("Montserrat"));
            QCOMPARE(face.weight(), weight);
        }
    }

    // The icon name is both the row name and the file name: "ic_delete" becomes
    // "assets/icons/ic_delete.svg".
    void namedIconsAreValidPictures_data() {
        QTest::addColumn<QString>("asset");
        for (const char* name : {"ic_alert_failed", "ic_alert_succeed", "ic_delete", "ic_dropdown", "ic_forgetpassword_mail",
                                 "ic_info", "ic_logout", "ic_logoveltaro", "ic_notification_badge", "ic_pencil", "ic_person",
                                 "ic_person_empty", "ic_underconstruction", "ic_update", "ic_veltaro", "ic_mobileapp",
                                 "ic_mobileappdisable", "ic_myJobs_menu", "ic_myJobs_menudisable", "ic_noc_disable",
                                 "ic_biling", "ic_setting_admindisable", "ic_print", "ic_search"})
            QTest::newRow(name) << QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(name));
    }
    void namedIconsAreValidPictures() {
        QFETCH(QString, asset);
        QSvgRenderer r(Assets::path(asset));
        QVERIFY2(r.isValid(), qPrintable(asset));
        // A file can parse and still draw nothing, so the icon is also rendered at 40 and its
        // pixels with any alpha are counted. More than 20 must be painted.
        const QImage img = Assets::svg(asset, 40).toImage();
        int painted = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) painted += qAlpha(img.pixel(x, y)) > 0;
        QVERIFY2(painted > 20, qPrintable(asset));
    }

    void everyIconIsListedInTheResource() {
        QDirIterator it(QStringLiteral(":/assets/icons"));
        int n = 0;
        while (it.hasNext()) {
            it.next();
            QVERIFY2(QSvgRenderer(it.filePath()).isValid(), qPrintable(it.filePath()));
            ++n;
        }
        // The lower bound makes the slot fail when the resource directory is empty or badly short,
        // a case in which the loop alone would pass.
        QVERIFY(n >= 50);
    }

    void tooltipShapeFollowsItsOutline() {
        const QPainterPath p = TooltipShape::path(QSizeF(200, 100));
        QCOMPARE(p.elementAt(0).x, 0.0);
        QCOMPARE(p.elementAt(0).y, 10.0);
        // The box starts at y -10 and is 110 high because the pointer adds 10 above the 100 of the
        // body.
        QCOMPARE(p.boundingRect(), QRectF(0, -10, 200, 110));
        // The pointer: its tip 10 above the top edge, 20 from the right end.
        QVERIFY(p.contains(QPointF(180, -5)));
        // The pointer's base runs from x 170 to 190 at y 0, so 150 and 195 lie beyond even its
        // widest part.
        QVERIFY(!p.contains(QPointF(150, -5)));
        QVERIFY(!p.contains(QPointF(195, -5)));
        // Rounded corners: the very corner points lie outside, points just inside them within.
        QVERIFY(!p.contains(QPointF(0.5, 0.5)));
        QVERIFY(!p.contains(QPointF(199.5, 99.5)));
        QVERIFY(p.contains(QPointF(100, 50)));
        QVERIFY(p.contains(QPointF(3, 50)));
        // Line and curve points in order, closed back at the start.
        const QList<QPointF> corners{{10, 0}, {170, 0}, {180, -10}, {190, 0}, {200, 10}, {200, 90}, {190, 100}, {10, 100}, {0, 90}};
        for (const QPointF& c : corners) {
            bool found = false;
            // Control points of the curves are path elements too, so each corner is searched for
            // instead of being read at a fixed index.
            for (int i = 0; i < p.elementCount(); ++i)
                if (QPointF(p.elementAt(i)) == c) found = true;
            QVERIFY2(found, qPrintable(QStringLiteral("%1,%2").arg(c.x()).arg(c.y())));
        }
        // Here the pointer counts as part of the given rectangle, unlike path(), where it sticks
        // out above y 0.
        QCOMPARE(TooltipShape::scaled(QRectF(0, 0, 10, 10)).boundingRect(), QRectF(0, 0, 10, 10));
    }
};

#include "kit_style_test.moc"
QB_TEST(KitStyleTest)
