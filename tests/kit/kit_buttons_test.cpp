// The filled button's label colour, disabled state and picture-only row, and the icon button's
// padding: rules a look at a screenshot would not catch when they drift.
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/buttonicon/veltaro_button_icon.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "test_registry.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {
const QString kIcon = QStringLiteral("assets/icons/ic_pencil.svg");  // a square picture
constexpr QRgb kStyleRed = 0xFFE11F26;
constexpr QRgb kBlue = 0xFF1565C0;

// True when some pixel of the rendered widget is close to `colour`.
bool paints(QWidget& w, QColor colour) {
    // The image has a device pixel ratio of 1, so its pixels match the widget's own coordinates
    // whatever the scale of the screen.
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    // Black is far from the bright colours searched for, so a pixel the widget leaves unpainted
    // does not count as a match.
    image.fill(Qt::black);
    w.render(&image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channels must each lie within 11 steps, which allows for slight blending.
            // For the blue 0x1565C0, red may run from 10 to 32 around its 21.
            if (qAbs(c.red() - colour.red()) < 12 && qAbs(c.green() - colour.green()) < 12 && qAbs(c.blue() - colour.blue()) < 12)
                return true;
        }
    return false;
}
}  // namespace

class KitButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppTheme::install(*qApp); }

    // The rows fix the order of choice: textColor wins when set, then the style's colour, then
    // white. With an icon the style's colour is passed over, so a red style still gives a white
    // label.
    void filledButtonLabelColour_data() {
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("styleColour");
        QTest::addColumn<bool>("textColour");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("no icon: the style's colour") << false << true << false << kStyleRed;
        QTest::newRow("no icon: textColor recolours the style") << false << true << true << kBlue;
        QTest::newRow("no icon, no colour anywhere: white") << false << false << false << QRgb(0xFFFFFFFF);
        QTest::newRow("icon: white, whatever the style") << true << true << false << QRgb(0xFFFFFFFF);
        QTest::newRow("icon: textColor") << true << true << true << kBlue;
    }
    void filledButtonLabelColour() {
        QFETCH(bool, icon);
        QFETCH(bool, styleColour);
        QFETCH(bool, textColour);
        QFETCH(QRgb, expected);
        ElevatedVeltaroButton::Options o;
        o.text = QStringLiteral("MMMMMM");
        // The second form leaves out the colour, which is how a style without one is made. Large,
        // heavy letters give pixels of full colour, where thin strokes might be nothing but
        // blended edges.
        o.textStyle = styleColour ? TextStyle{22, QFont::Black, kStyleRed} : TextStyle{22, QFont::Black};
        if (textColour) o.textColor = kBlue;
        if (icon) o.icon = kIcon;
        o.backgroundColor = 0xFF000000;  // black, so every painted label pixel stands out
        // An empty action is enough to keep the button enabled; without one it would be disabled.
        o.onPressed = [] {};
        o.width = 260;
        o.height = 44;
        ElevatedVeltaroButton button(o);
        // Two separate checks: the colour the button reports, and the colour that really reaches
        // the pixels.
        QCOMPARE(button.labelColor(), QColor::fromRgba(expected));
        QVERIFY(paints(button, QColor::fromRgba(expected)));
    }

    void filledButtonDisabledWithoutAction_data() {
        QTest::addColumn<bool>("action");
        QTest::newRow("with onPressed") << true;
        QTest::newRow("without onPressed") << false;
    }
    void filledButtonDisabledWithoutAction() {
        QFETCH(bool, action);
        // The action below holds a reference to this counter, so it is declared before the button
        // and outlives it.
        int pressed = 0;
        ElevatedVeltaroButton::Options o;
        o.text = QStringLiteral("Save");
        o.textStyle = headingSemi3;
        o.backgroundColor = KitColor::brandRed;
        if (action) o.onPressed = [&] { ++pressed; };
        o.width = 120;
        o.height = 36;
        ElevatedVeltaroButton button(o);
        button.show();
        QCOMPARE(button.isEnabled(), action);
        // The fill is the same in every state, the disabled one included.
        QCOMPARE(button.look().background, QColor::fromRgba(KitColor::brandRed));
        QVERIFY(paints(button, QColor::fromRgba(KitColor::brandRed)));
        // The click is sent in both rows; a disabled button must ignore it and leave the counter
        // at 0.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(pressed, action ? 1 : 0);
    }

    void filledButtonIconOnly_data() {
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("iconOnly");
        QTest::addColumn<bool>("label");
        QTest::newRow("icon and label") << true << false << true;
        QTest::newRow("icon only") << true << true << false;
        // With nothing to show in its place the label stays, otherwise the button would be blank.
        QTest::newRow("icon only without an icon keeps the label") << false << true << true;
    }
    void filledButtonIconOnly() {
        QFETCH(bool, icon);
        QFETCH(bool, iconOnly);
        QFETCH(bool, label);
        ElevatedVeltaroButton::Options o;
        o.text = QStringLiteral("MMMMMM");
        o.textStyle = TextStyle{22, QFont::Black, kStyleRed};
        o.textColor = kBlue;
        if (icon) o.icon = kIcon;
        o.iconWidth = 20;
        // Label, picture and background get clearly different colours: blue, green and black. That
        // lets paints() tell which of the parts was drawn.
        o.iconColor = 0xFF00C853;
        o.iconOnly = iconOnly;
        o.backgroundColor = 0xFF000000;
        o.onPressed = [] {};
        o.width = 260;
        o.height = 44;
        ElevatedVeltaroButton button(o);
        QCOMPARE(button.showsLabel(), label);
        QCOMPARE(paints(button, QColor::fromRgba(kBlue)), label);
        QCOMPARE(paints(button, QColor(0x00, 0xC8, 0x53)), icon);
        if (icon && !label) {
            // The picture alone, without the gap beside it, centred in the row.
            const QRectF r = button.pictureRect();
            // The row is 260 wide, so its centre is at 130 and the picture spans 120 to 140. If
            // the gap or the hidden label still took up room, the centre would move.
            QCOMPARE(r.width(), 20.0);
            QCOMPARE(r.center().x(), 130.0);
        }
    }

    // The icon button keeps its picture inside the padding on all four sides.
    void iconButtonPadsAllSides_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("padding");
        QTest::addColumn<QRectF>("picture");
        QTest::newRow("room for 20") << 40 << 40 << 10 << QRectF(10, 10, 20, 20);
        // The picture stays 20 wide although 40 pixels are free, so its size has a limit of its
        // own besides the padding.
        QTest::newRow("no padding") << 40 << 40 << 0 << QRectF(10, 10, 20, 20);
        // The height leaves 30 - 2 * 10 = 10, less than 20, so the picture shrinks to 10 by 10.
        // Centred in 60 by 30 it starts at x = (60 - 10) / 2 = 25 and y = (30 - 10) / 2 = 10.
        QTest::newRow("short: height minus padding bounds it") << 60 << 30 << 10 << QRectF(25, 10, 10, 10);
        // Here the width decides: 30 - 2 * 8 = 14, and the picture starts at y = (60 - 14) / 2 =
        // 23.
        QTest::newRow("narrow: width minus padding bounds it") << 30 << 60 << 8 << QRectF(8, 23, 14, 14);
    }
    void iconButtonPadsAllSides() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, padding);
        QFETCH(QRectF, picture);
        VeltaroButtonIcon b({.icon = kIcon, .width = qreal(width), .height = qreal(height), .padding = qreal(padding)});
        QCOMPARE(b.button()->size(), QSize(width, height));
        QCOMPARE(b.button()->pictureRect(), picture);
        // A 10-pixel picture is mostly edge pixels blended with the white card: look for the red
        // tint inside the picture's box rather than the exact brand colour.
        QImage image(b.button()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        b.button()->render(&image);
        bool tinted = false;
        // Whole pixels that cover the rectangle. QRect's right() and bottom() name the last pixel
        // inside, hence <= in the loops.
        const QRect box = picture.toAlignedRect();
        for (int y = box.top(); y <= box.bottom() && !tinted; ++y)
            for (int x = box.left(); x <= box.right() && !tinted; ++x) {
                const QColor c = image.pixelColor(x, y);
                // White and grey have equal channels and fail this. The red 0xE11F26 mixed half
                // and half with white is about (240, 143, 146), where red still leads by more than
                // 90.
                tinted = c.red() - c.green() > 60 && c.red() - c.blue() > 60;
            }
        QVERIFY(tinted);
    }
};

#include "kit_buttons_test.moc"
QB_TEST(KitButtonsTest)
