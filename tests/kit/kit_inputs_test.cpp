// Text fields, the dropdown forms and the form row, driven like a user would.
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/textfield/field_frame.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/ion/app_theme.h"
#include "test_registry.h"

#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The text a menu entry draws from its action text: Qt shows "&&" as "&" and takes any other
// "&" as the mark of the next letter (underlined, not drawn).
QString kitMenuDrawnText(const QString& actionText) {
    QString out;
    for (qsizetype i = 0; i < actionText.size(); ++i) {
        // A lone "&" is dropped and the letter after it is kept on the next pass, so "A &B" gives
        // "A B".
        if (actionText[i] != u'&') {
            out += actionText[i];
            continue;
        }
        // The bounds check comes first, so a "&" at the very end has no partner and is dropped.
        // The extra step of i skips the second half of a pair: "&&&&" gives "&&", not "&&&".
        if (i + 1 < actionText.size() && actionText[i + 1] == u'&') {
            out += u'&';
            ++i;
        }
    }
    return out;
}
}  // namespace

// Drives the text fields, dropdown and form row with simulated keys, clicks and layout passes,
// then reads back what each one shows. Qt Test runs every private slot as a test, and a slot with
// a twin ending in _data runs once for each row of that table. Widgets are built on the stack
// inside each test, so no state passes between tests except the theme installed at the start.
// Callbacks write into locals captured by reference, which are declared before the widget and so
// outlive it. Checks that depend on layout use the QTRY macros, which keep the event loop running
// until the condition holds or time runs out.
class KitInputsTest : public QObject {
    Q_OBJECT
    static QLineEdit* line(InputVeltaroText& f) { return qobject_cast<QLineEdit*>(f.editor()); }

private slots:
    // Runs once before the other slots. It dereferences qApp, so the application object must exist
    // before this class is run.
    void initTestCase() { AppTheme::install(*qApp); }

    // An untouched empty field carries no message; the check has to come from the user's own
    // editing. Typing "ab" and deleting both letters leaves the same empty text as at the start,
    // but now with the message.
    void labelOnlyFieldChecksAfterTheUserEmptiesIt() {
        InputVeltaroText f({.label = QStringLiteral("Name")});
        f.show();
        QCOMPARE(f.width(), 400);
        QCOMPARE(f.hintText(), QStringLiteral("Name"));
        QVERIFY(f.errorText().isEmpty());  // no message before any interaction
        // line() casts the editor to QLineEdit and gives null for a field whose editor is a
        // QPlainTextEdit, so it suits only fields that stay on one line, as this one does without
        // a keyboard kind.
        QTest::keyClicks(line(f), QStringLiteral("ab"));
        QVERIFY(f.errorText().isEmpty());
        QTest::keyClick(line(f), Qt::Key_Backspace);
        QTest::keyClick(line(f), Qt::Key_Backspace);
        QCOMPARE(f.errorText(), QStringLiteral("Please Enter Name"));
        QVERIFY(f.frame()->hasError());
        // The message goes away at the next keystroke, without a call to validate().
        QTest::keyClicks(line(f), QStringLiteral(" "));
        QVERIFY(f.errorText().isEmpty());  // spaces count as content
    }

    // The column names are the link to the test: each QFETCH there looks its value up by variable
    // name and type, so a rename has to be made in both places.
    void defaultCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("optional");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty required") << "" << false << "Please Enter Email";
        QTest::newRow("empty optional") << "" << true << "";
        QTest::newRow("text") << "a" << false << "";
        QTest::newRow("space") << " " << false << "";
    }
    void defaultCheck() {
        QFETCH(QString, text);
        QFETCH(bool, optional);
        QFETCH(QString, message);
        // The validator returns an optional that is unset when the text is accepted. value_or maps
        // that to an empty string, which is why accepted rows expect "".
        QCOMPARE(InputVeltaroText::defaultValidator(QStringLiteral("Email"), optional)(text).value_or(QString()), message);
    }

    // validate() checks at once, without any typing first, and returns whether the text passed. An
    // empty text passes for an optional field and for one with a unit box, though the latter is
    // not marked optional; the plain field at the end fails and shows its message.
    void optionalAndUnitFieldsAcceptEmpty() {
        InputVeltaroText opt({.label = QStringLiteral("Note"), .optional = true});
        QVERIFY(opt.validate());
        QVERIFY(opt.errorText().isEmpty());
        InputVeltaroText unit({.label = QStringLiteral("Usage"), .unitBox = true});
        unit.show();
        QVERIFY(unit.validate());
        QVERIFY(unit.errorText().isEmpty());
        QCOMPARE(unit.unitLabel()->text(), QStringLiteral("kWh"));
        InputVeltaroText req({.label = QStringLiteral("Name")});
        req.show();
        QVERIFY(!req.validate());
        QCOMPARE(req.errorText(), QStringLiteral("Please Enter Name"));
    }

    // Read-only is more than refusing keys: the frame is disabled, the text turns grey and the
    // fill is drawn.
    void readOnlyFieldTakesNoFocusAndIsGrey() {
        TextEditingController c(QStringLiteral("fixed"));
        InputVeltaroText f({.controller = &c, .label = QStringLiteral("Id"), .readOnly = true});
        f.show();
        QVERIFY(!f.editor()->isEnabled() || f.editor()->focusPolicy() == Qt::NoFocus);
        QCOMPARE(f.editor()->focusPolicy(), Qt::NoFocus);
        // A focus policy governs only focus gained by Tab, click or wheel, so a direct setFocus()
        // has to be tried separately.
        f.editor()->setFocus();
        QVERIFY(!f.editor()->hasFocus());
        QVERIFY(!f.frame()->isEnabled());
        QCOMPARE(f.editor()->palette().color(QPalette::Text), QColor(0xFFA7A7A7));
        QVERIFY(f.frame()->decoration().filled);
        // Alpha 51 of 255 is a grey at 20% opacity.
        QCOMPARE(f.frame()->decoration().fill, QColor(0x9E, 0x9E, 0x9E, 51));
        QTest::keyClicks(f.editor(), QStringLiteral("x"));
        QCOMPARE(f.text(), QStringLiteral("fixed"));
    }

    // One line without a keyboard kind; with any kind the field has no line limit.
    void lineLimitFollowsTheKeyboard_data() {
        // The -1 marks let a plain int column also say "option not set", which is a different case
        // from any real value. In expectedMax, 0 stands for no limit.
        QTest::addColumn<int>("keyboard");  // -1: none given
        QTest::addColumn<int>("maxLines");  // -1: not given
        QTest::addColumn<bool>("obscure");
        QTest::addColumn<int>("expectedMax");
        QTest::addColumn<bool>("multi");
        QTest::newRow("no keyboard") << -1 << -1 << false << 1 << false;
        QTest::newRow("email") << int(KeyboardType::Email) << -1 << false << 0 << true;
        QTest::newRow("number") << int(KeyboardType::Number) << -1 << false << 0 << true;
        QTest::newRow("text") << int(KeyboardType::Text) << -1 << false << 0 << true;
        // A given line count wins over the keyboard kind: email alone has no limit, while email
        // with maxLines 1 is a one-line field again.
        QTest::newRow("email held to one line") << int(KeyboardType::Email) << 1 << false << 1 << false;
        QTest::newRow("no keyboard, three lines") << -1 << 3 << false << 3 << true;
        // The limit reads 0 as for any text keyboard, yet the field is not multi-line, so
        // maximumLines() alone does not tell which editor is in use.
        QTest::newRow("hidden text stays on one line") << int(KeyboardType::Text) << -1 << true << 0 << false;
    }
    void lineLimitFollowsTheKeyboard() {
        QFETCH(int, keyboard);
        QFETCH(int, maxLines);
        QFETCH(bool, obscure);
        QFETCH(int, expectedMax);
        QFETCH(bool, multi);
        InputVeltaroText::Options o;
        o.label = QStringLiteral("Field");
        // Options are set only for values from 0 up; for -1 the member stays untouched and the
        // field picks its own default.
        if (keyboard >= 0) o.keyboardType = KeyboardType(keyboard);
        if (maxLines >= 0) o.maxLines = maxLines;
        o.obscureText = obscure;
        InputVeltaroText f(o);
        QCOMPARE(f.maximumLines(), expectedMax);
        QCOMPARE(f.minimumLines(), 1);
        QCOMPARE(f.isMultiLine(), multi);
        // Only the email, number and text rows go on from here. The hidden row leaves because it
        // is not multi-line, and the three-line row because its limit is 3.
        if (!multi || expectedMax != 0) return;
        // A long text wraps and the field grows; Enter adds no line break of its own.
        f.resize(200, f.sizeHint().height());
        f.show();
        // Taken while the field is still empty, as the base for the growth check below.
        const int oneLine = f.frame()->maximumHeight();
        auto* edit = qobject_cast<QPlainTextEdit*>(f.editor());
        // Return is pressed in the empty field, so a line break let through would show up as a
        // text that is no longer empty.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(f.text(), QString());
        // Twenty spaces, each replaced by "word ", make 100 characters, far too wide for a field
        // of 200 pixels.
        edit->setPlainText(QString(20, QLatin1Char(' ')).replace(QLatin1String(" "), QLatin1String("word ")));
        QTRY_VERIFY(f.frame()->maximumHeight() > oneLine);
        // The wrapping is only visual; the text handed to callers must not gain line breaks from
        // it.
        QVERIFY(!f.text().contains(QLatin1Char('\n')));
    }

    // A read-only text set before the field is laid out wraps at the width it is given then.
    void aTextGivenBeforeItsWidthWrapsOnceLaidOut() {
        // The controller is declared before the host and so destroyed after it, which keeps it
        // alive as long as the field that points to it.
        TextEditingController given;
        given.setText(QStringLiteral("Dak beton, arah barat daya, dekat tandon air"));
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        auto* f = new InputVeltaroText(
            {.controller = &given, .label = QStringLiteral("Description"), .width = 0, .readOnly = true, .maxLines = 2, .optional = true});
        // The layout belongs to the host, so adding the field makes the host its parent and owner;
        // it needs no delete.
        column->addWidget(f);
        host.setFixedWidth(216);
        host.show();
        auto* edit = qobject_cast<QPlainTextEdit*>(f->editor());
        QVERIFY(edit);
        // The text needs more than one line at this width. An editor still sized for a single line
        // would fall short of two line spacings.
        const int twoLines = 2 * edit->fontMetrics().lineSpacing();
        QTRY_VERIFY2(edit->height() >= twoLines, qPrintable(QString::number(edit->height())));
        // A scroll range of 0 means that no wrapped line is hidden below the visible part.
        QTRY_COMPARE(edit->verticalScrollBar()->maximum(), 0);
    }

    // The multiline keyboard starts at four lines instead of one and has no upper limit. Six lines
    // of text must therefore make the frame taller than it was when empty.
    void multiLineKeyboardShowsFourLinesAndGrows() {
        InputVeltaroText f({.label = QStringLiteral("Description"), .keyboardType = KeyboardType::Multiline});
        QVERIFY(f.isMultiLine());
        QCOMPARE(f.minimumLines(), 4);
        QCOMPARE(f.maximumLines(), 0);
        const int h4 = f.frame()->maximumHeight();
        auto* edit = qobject_cast<QPlainTextEdit*>(f.editor());
        edit->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
        QVERIFY(f.frame()->maximumHeight() > h4);
    }

    // Both formatters run while the user types, so dots already put in must not stop the next
    // digit: 1234567 ends as 1.234.567. The field, its controller and the last onChanged value
    // must all agree on the formatted text, not on the raw keys.
    void formatterGroupsWhileTyping() {
        TextEditingController c;
        QStringList changes;
        InputVeltaroText f({.controller = &c,
                            .label = QStringLiteral("Amount"),
                            .inputFormatters = {FilteringTextInputFormatter::digitsOnly(), DigitSplitterInputFormatter::shared()},
                            .onChanged = [&](const QString& t) { changes << t; }});
        f.show();
        QTest::keyClicks(line(f), QStringLiteral("1234567"));
        QCOMPARE(f.text(), QStringLiteral("1.234.567"));
        // Seven digits and two dots make 9, so the cursor stays behind the last digit although the
        // dots were not typed.
        QCOMPARE(line(f)->cursorPosition(), 9);
        QCOMPARE(c.text(), QStringLiteral("1.234.567"));
        QCOMPARE(changes.last(), QStringLiteral("1.234.567"));
        // A letter is filtered out and leaves the grouped text as it was.
        QTest::keyClicks(line(f), QStringLiteral("x"));
        QCOMPARE(f.text(), QStringLiteral("1.234.567"));
        // The link also works the other way: a text set on the controller appears in the field.
        c.setText(QStringLiteral("42"));
        QCOMPARE(f.text(), QStringLiteral("42"));
    }

    void searchFieldSearchesOnlyThroughItsButton() {
        int searched = 0;
        TextEditingController c;
        InputVeltaroSufix s({.controller = &c, .hint = QStringLiteral("Search"), .height = 40, .onSearch = [&] { ++searched; }});
        s.show();
        QTest::keyClicks(s.editor(), QStringLiteral("abc"));
        // Return must leave the counter at 0, while the typed text has already reached the
        // controller. Only the click that follows raises it to 1.
        QTest::keyClick(s.editor(), Qt::Key_Return);
        QCOMPARE(searched, 0);
        QCOMPARE(c.text(), QStringLiteral("abc"));
        QTest::mouseClick(s.searchButton(), Qt::LeftButton);
        QCOMPARE(searched, 1);
        QCOMPARE(s.editor()->placeholderText(), QStringLiteral("Search"));
    }

    void dropdownLoadingShowsHintDisabledWithSpinner() {
        DropdownVeltaro d({.label = QStringLiteral("Type"), .hint = QStringLiteral("Choose Type"), .radius = 10, .loading = true});
        QVERIFY(d.isStatic());
        QCOMPARE(d.shownText(), QStringLiteral("Choose Type"));
        QVERIFY(!d.staticField()->frame()->isEnabled());
        QVERIFY(d.findChild<QWidget*>(QStringLiteral("dropdownLoading")));
        // The tolerance allows for rounding of the alpha: 0.1 kept in 8 bits is 26 of 255, or
        // about 0.102.
        QVERIFY(qAbs(d.staticField()->frame()->decoration().fill.alphaF() - 0.1) < 0.01);
        // A read-only dropdown shows its fixed text in place of the hint, and has no spinner since
        // it is not waiting for items.
        DropdownVeltaro ro({.hint = QStringLiteral("h"), .radius = 5, .readOnly = true, .readOnlyText = QStringLiteral("Fixed")});
        QCOMPARE(ro.shownText(), QStringLiteral("Fixed"));
        QVERIFY(!ro.findChild<QWidget*>(QStringLiteral("dropdownLoading")));
    }

    void dropdownChoosesAndReports() {
        QVariant got;
        DropdownVeltaro d({.label = QStringLiteral("City"),
                           .items = {stringDropdownItem(QStringLiteral("Bandung")), stringDropdownItem(QStringLiteral("Jakarta"))},
                           .onChanged = [&](const QVariant& v) { got = v; },
                           .hint = QStringLiteral("Choose City"),
                           .radius = 10});
        QCOMPARE(d.shownText(), QStringLiteral("Choose City"));
        QCOMPARE(d.menu()->actions().size(), 2);
        // Triggering the action takes the same path as a click on the entry, without opening the
        // menu. Actions stand in item order, so index 1 is Jakarta.
        d.menu()->actions().at(1)->trigger();
        QCOMPARE(got.toString(), QStringLiteral("Jakarta"));
        QCOMPARE(d.shownText(), QStringLiteral("Jakarta"));
    }

    // The open list shows a server text with "&" as written, in both list forms, and the
    // entry's "&" is no keyboard shortcut.
    void dropdownListShowsAmpersandsAsWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("scrollingList");
        for (const char* t : {"A & B", "&&", "a&", "Sürya & Söhne"}) {
            QTest::newRow(t) << QString::fromUtf8(t) << false;
            // Qt Test copies the row name, so the temporary byte array may end with this
            // statement.
            QTest::newRow(QByteArray(t) + " (scrolling list)") << QString::fromUtf8(t) << true;
        }
    }
    void dropdownListShowsAmpersandsAsWritten() {
        QFETCH(QString, text);
        QFETCH(bool, scrollingList);
        QVariant got;
        DropdownVeltaro::Options o{.items = {stringDropdownItem(QStringLiteral("Plain")), stringDropdownItem(text)},
                                   .onChanged = [&](const QVariant& v) { got = v; },
                                   .hint = QStringLiteral("Choose")};
        // Setting a maximum height is what switches the dropdown from menu actions to a scrolling
        // list.
        if (scrollingList) o.maxMenuHeight = 200;
        DropdownVeltaro d(std::move(o));
        if (scrollingList) {
            QVERIFY(d.menuList());
            // List items give "&" no special meaning, so here the stored text equals the server
            // text with nothing doubled.
            QCOMPARE(d.menuList()->item(1)->text(), text);
        } else {
            QAction* entry = d.menu()->actions().at(1);
            QCOMPARE(kitMenuDrawnText(entry->text()), text);
            // Drawn as Qt draws menu entries, the text is as wide as the server text itself.
            const QFontMetrics fm(entry->font());
            // With the mnemonic flag Qt measures "&&" as one drawn "&", while flag 0 counts each
            // character as it stands. An entry text of "A && B" must thus be as wide as "A & B".
            QCOMPARE(fm.size(Qt::TextShowMnemonic, entry->text()).width(), fm.size(0, text).width());
            QVERIFY(QKeySequence::mnemonic(entry->text()).isEmpty());
            entry->trigger();
        }
        // The list form is chosen by index, the menu form by its trigger above; both must end in
        // the same reported value and shown text.
        if (scrollingList) d.choose(1);
        QCOMPARE(got.toString(), text);
        QCOMPARE(d.shownText(), text);
    }

    // Only as many lines as the row allows; a longer text ends in "..." on its last line.
    void formListValueKeepsItsLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << QStringLiteral("Atap pabrik") << false;
        QTest::newRow("long") << QStringLiteral("Atap pabrik 1.200 m2 menghadap utara, sambungan PLN 197 kVA, akses truk dari "
                                                "jalan samping, genteng metal baru dipasang tahun lalu, tanpa naungan pohon")
                              << true;
    }
    void formListValueKeepsItsLines() {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        FormList row({.label = QStringLiteral("Description"), .value = text, .maxLines = 2});
        row.resize(260, 200);
        row.show();
        QLabel* value = row.valueLabel();
        // The cut depends on the width, so nothing can be checked before the layout has given the
        // label one.
        QTRY_VERIFY(value->width() > 0);
        // The label's text may be shortened, so the whole value is kept in this property.
        QCOMPARE(value->property("fullText").toString(), text);
        const QFontMetrics fm(value->font());
        // Two pixels of slack on top of the two line spacings allow for rounding in the label's
        // own height.
        QVERIFY(value->heightForWidth(value->width()) <= 2 * fm.lineSpacing() + 2);
        QCOMPARE(value->text().endsWith(QChar(0x2026)), cut);
        if (!cut) QCOMPARE(value->text(), text);
        QVERIFY(value->text().count(u'\n') <= 1);
    }

    // A word longer than the line (an e-mail address) breaks inside itself and reads whole.
    void formListBreaksAWordWiderThanItsLine() {
        // With no space in it, ordinary word wrapping has no place to break the address except
        // perhaps at a hyphen or dot.
        const QString mail = QStringLiteral("sari.wulandari.koordinator.wilayah@mitra-energi-nusantara.quorbit.test");
        FormList row({.label = QStringLiteral("E-mail"), .value = mail, .maxLines = 4});
        row.resize(220, 200);
        row.show();
        QLabel* value = row.valueLabel();
        // The row puts its own line breaks into the text once it knows its width, so a line break
        // shows that this step has run.
        QTRY_VERIFY(value->width() > 0 && value->text().contains(u'\n'));
        QVERIFY(!value->text().endsWith(QChar(0x2026)));
        // Taking the breaks out must give back the address exactly: nothing lost, and no hyphen
        // added at a break.
        QCOMPARE(QString(value->text()).remove(u'\n'), mail);
        const QFontMetrics fm(value->font());
        for (const QString& line : value->text().split(u'\n')) QVERIFY(fm.horizontalAdvance(line) <= value->width());
        // A text with n breaks has n + 1 lines; asking for n line spacings leaves room for
        // rounding and still catches a label stuck at one line's height when there are two or more
        // breaks.
        QVERIFY(value->height() >= value->text().count(u'\n') * fm.lineSpacing());
    }

    void formListCutsALongSubValueWithAnEllipsis() {
        const QString address = QStringLiteral("Kawasan Industri Krakatau Kav. 7 Cilegon, Banten 42435");
        FormList row({.label = QStringLiteral("Address"), .value = QStringLiteral("Pabrik Cilegon"), .subValue = address});
        row.resize(180, row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QLabel* sub = row.subValueLabel();
        QTRY_VERIFY(sub->text().endsWith(QChar(0x2026)));
        // The shortened text, ellipsis included, must fit the label, or the label would clip it a
        // second time.
        QVERIFY(QFontMetrics(sub->font()).horizontalAdvance(sub->text()) <= sub->width());
        QCOMPARE(sub->property("fullText").toString(), address);
    }

    // The word "null" as a value is shown as an empty text. The edit value given is false and the
    // button still appears, so what counts is that it was given, not what it holds. Without it
    // there is no button, and without a sub value no second label, so both getters return null.
    void formListShowsNullAsEmptyAndEditWhenGiven() {
        int edits = 0;
        FormList row({.label = QStringLiteral("Phone"), .value = QStringLiteral("null"), .subValue = QStringLiteral("null"),
                      .edit = QVariant(false), .onEdit = [&] { ++edits; }});
        QCOMPARE(row.valueLabel()->text(), QString());
        QCOMPARE(row.subValueLabel()->text(), QString());
        QVERIFY(row.editButton());
        QCOMPARE(row.editButton()->text(), QStringLiteral("Edit"));
        row.show();
        QTest::mouseClick(row.editButton(), Qt::LeftButton);
        QCOMPARE(edits, 1);
        FormList plain({.label = QStringLiteral("Name"), .value = QStringLiteral("Budi")});
        QVERIFY(!plain.editButton());
        QVERIFY(!plain.subValueLabel());
        QCOMPARE(plain.valueLabel()->text(), QStringLiteral("Budi"));
    }

    // The caption is one line: whole when it fits, cut with an ellipsis when the row is too narrow.
    void formListCaptionIsOneCutLine_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cut");
        QTest::newRow("room enough") << 600 << false;
        QTest::newRow("too narrow") << 120 << true;
    }
    void formListCaptionIsOneCutLine() {
        QFETCH(int, width);
        QFETCH(bool, cut);
        const QString caption = QStringLiteral("Nomor telepon penanggung jawab lokasi pemasangan");
        FormList row({.label = caption, .value = QStringLiteral("0812")});
        row.resize(width, row.sizeHint().height());
        row.show();
        // The caption is found by its object name, which has to stay the same in the row for this
        // test to work.
        auto* label = row.findChild<QLabel*>(QStringLiteral("formListLabel"));
        QVERIFY(label);
        QTRY_VERIFY(label->width() > 0);
        const QFontMetrics fm(label->font());
        // Less than two line spacings rules out a caption that wrapped onto a second line.
        QVERIFY(label->height() < 2 * fm.lineSpacing());
        QVERIFY(label->width() <= width);
        if (cut) {
            QVERIFY(label->text().endsWith(QChar(0x2026)));
            QVERIFY(label->text().size() < caption.size());
        } else {
            QCOMPARE(label->text(), caption);
        }
    }
};

#include "kit_inputs_test.moc"
// The class is declared in a .cpp with Q_OBJECT, so the .moc include above is needed: it holds the
// meta-object through which Qt Test finds the slots.
QB_TEST(KitInputsTest)
