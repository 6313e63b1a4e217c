// The confirmation dialog's layouts and the snackbar queue with the back step.
#include "patience.h"
#include "infrastructure/component/atom/alert/snackbar_veltaro.h"
#include "infrastructure/component/atom/button/images_home_veltaro_button.h"
#include "infrastructure/component/atom/dialog/close_current_route.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "kit_test_support.h"
#include "platform/alerts.h"
#include "settle.h"
#include "test_registry.h"

#include <QToolButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Drives the confirmation dialog, the disabled home tile and the snackbar queue through real
// widgets and one shared main window. The layout cases build a dialog without opening it and
// compare its layout, written out as text, with a table. The other dialog cases put a route on the
// navigator and judge the outcome by stack depth or route names, where depth 1 means home alone.
// Navigator and AlertVeltaro are singletons whose state outlives a test, so init() rebuilds the
// route stack before each run, and the tests that shorten the snackbar timings end by setting 3000
// and 1000 again.
class KitDialogTest : public QObject {
    Q_OBJECT
    qb::MainWindow* window_ = nullptr;

    // Writes the layout of the child named dialogBody as a comma-separated list with nested rows
    // in brackets, the same form as the expected column below. The lookup result is used
    // unchecked, so the dialog passed in must contain that child.
    static QString bodyOf(QWidget* dialog) {
        QWidget* body = dialog->findChild<QWidget*>(QStringLiteral("dialogBody"));
        return kittest::layoutItems(body->layout());
    }

private slots:
    // Qt Test runs this once, ahead of all the tests. The theme goes in before the window so that
    // no widget is built without it.
    void initTestCase() {
        AppTheme::install(*qApp);
        window_ = new qb::MainWindow;
        window_->show();
    }
    void cleanupTestCase() { delete window_; }
    // Runs before each test and each data row, so a dialog left open by one row can't change the
    // depth seen by the next. Afterwards home is the only route.
    void init() {
        kittest::resetNavigation(window_);
        qb::Navigator::instance().offAllNamed(QStringLiteral("/home"));
    }

    // Each row is one run of confirmationLayouts(). In the expected text the outlined button
    // belongs to onConfirm and the filled one to onCancel. Two gaps follow the title when there is
    // no description; with one, it stands between them and the second gap grows from 20 to 30.
    void confirmationLayouts_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("expected");
        // Bits: 1 title, 2 desc, 4 column, 8 onConfirm, 16 onCancel, 32 hide=false, 64 hide=true,
        //       128 heading, 256 centred heading, 512 hideDivider, 1024 icon, 2048 columnBeforeButton.
        QTest::newRow("title+confirm") << (1 | 8) << "dialogTitle,gap20,gap20,dialogButtonRow[dialogOutlinedButton]";
        // 1 | 16 is 17: without a confirm button the row still begins with the gap that would have
        // separated the two. The heading layout drops that gap, as the row "heading one action no
        // gap" shows.
        QTest::newRow("cancel only keeps its gap") << (1 | 16) << "dialogTitle,gap20,gap20,dialogButtonRow[gap20,dialogFilledButton]";
        QTest::newRow("title desc both") << (1 | 2 | 8 | 16)
                                         << "dialogTitle,gap20,dialogDesc,gap30,dialogButtonRow[dialogOutlinedButton,gap20,dialogFilledButton]";
        QTest::newRow("column") << (4 | 8 | 16) << "customBody,gap20,dialogButtonRow[dialogOutlinedButton,gap20,dialogFilledButton]";
        // hide=false is the value that removes the button row, even with both actions set. The two
        // gaps above it stay.
        QTest::newRow("hide false") << (1 | 8 | 16 | 32) << "dialogTitle,gap20,gap20";
        // hide=true and an untouched hide give the same result, so the option only has an effect
        // when it is explicitly false.
        QTest::newRow("hide true same as absent") << (1 | 8 | 64) << "dialogTitle,gap20,gap20,dialogButtonRow[dialogOutlinedButton]";
        // With a heading, the title, description and buttons move into a nested dialogHeadingBody,
        // and the heading row and divider stand above it.
        QTest::newRow("heading") << (128 | 1 | 2 | 8 | 16)
                                 << "dialogHeadingRow[dialogHeading,dialogHeadingClose],gap5,dialogDivider,gap5,"
                                    "dialogHeadingBody[dialogTitle,gap20,dialogDesc,gap30,dialogButtonRow[dialogOutlinedButton,gap20,dialogFilledButton]]";
        QTest::newRow("heading one action no gap") << (128 | 1 | 16)
                                                   << "dialogHeadingRow[dialogHeading,dialogHeadingClose],gap5,dialogDivider,gap5,"
                                                      "dialogHeadingBody[dialogTitle,gap20,gap20,dialogButtonRow[dialogFilledButton]]";
        // Bit 1 is not set here, yet dialogTitle is expected: this layout keeps the title label
        // without a title text. Centring takes the heading out of its row along with the close
        // icon, and hideDivider removes the divider but leaves the gaps from both sides of it,
        // hence gap5 twice.
        QTest::newRow("heading centred no divider icon") << (128 | 256 | 512 | 1024 | 8)
                                                         << "dialogHeading,gap5,gap5,dialogHeadingBody[dialogIcon,gap20,dialogTitle,gap20,gap20,"
                                                            "dialogButtonRow[dialogOutlinedButton]]";
        // Under a heading a custom column goes into dialogScroll, which the text doesn't look
        // inside, so customBody is not named. With the buttons hidden a gap20 closes the body; the
        // next row, with buttons, has no such gap.
        QTest::newRow("heading column hide false") << (128 | 4 | 8 | 16 | 32)
                                                   << "dialogHeadingRow[dialogHeading,dialogHeadingClose],gap5,dialogDivider,gap5,dialogScroll,gap20";
        QTest::newRow("heading column buttons") << (128 | 4 | 8 | 16)
                                                << "dialogHeadingRow[dialogHeading,dialogHeadingClose],gap5,dialogDivider,gap5,dialogScroll,"
                                                   "dialogButtonRow[dialogOutlinedButton,gap20,dialogFilledButton]";
        // The extra widget takes the first place in dialogButtonRow, and the buttons move together
        // into an inner row after it.
        QTest::newRow("heading column before buttons") << (128 | 4 | 2048 | 16)
                                                       << "dialogHeadingRow[dialogHeading,dialogHeadingClose],gap5,dialogDivider,gap5,dialogScroll,"
                                                          "dialogButtonRow[beforeButtons,dialogInnerButtonRow[dialogFilledButton]]";
    }
    // Decodes the bits into options and compares the built layout. For 25, which is 1 | 8 | 16, it
    // sets the title and both actions and leaves the other fields at their defaults. That matters
    // for hide, where untouched and false give different layouts.
    void confirmationLayouts() {
        QFETCH(int, options);
        QFETCH(QString, expected);
        DialogVeltaro::Options o;
        if (options & 1) o.title = QStringLiteral("Are you sure?");
        if (options & 2) o.desc = QStringLiteral("This cannot be undone");
        if (options & 4) {
            // Created without a parent because the dialog takes it into its own layout. The object
            // name is what makes it recognisable in the expected text.
            o.column = new QLabel(QStringLiteral("form"));
            o.column->setObjectName(QStringLiteral("customBody"));
        }
        if (options & 8) {
            o.stringConfirm = QStringLiteral("Cancel");
            // An empty action will do, since no button is clicked here. Label and action are set
            // together, so the table doesn't tell which of the two brings the button out.
            o.onConfirm = [] {};
        }
        if (options & 16) {
            o.stringCancel = QStringLiteral("Delete");
            o.onCancel = [] {};
        }
        if (options & 32) o.hide = false;
        if (options & 64) o.hide = true;
        if (options & 128) o.titleHeading = QStringLiteral("Add Contact");
        if (options & 256) o.centerTitleHeading = true;
        if (options & 512) o.hideDivider = true;
        if (options & 1024) o.icon = QStringLiteral("assets/icons/ic_update.svg");
        if (options & 2048) {
            o.columnBeforeButton = new QLabel(QStringLiteral("left"));
            o.columnBeforeButton->setObjectName(QStringLiteral("beforeButtons"));
        }
        // Only builds the widget: no route is pushed, so the unique_ptr is what destroys it at the
        // end of the row.
        std::unique_ptr<QWidget> dialog(DialogVeltaro::buildConfirmationDialog(MainAxisAlignment::Center, o));
        QCOMPARE(bodyOf(dialog.get()), expected);
    }

    // The lambdas hold references to the two counters, which are declared before the dialog and so
    // outlive it.
    void buttonsCarryTheirLabelsAndActions() {
        int confirmed = 0, cancelled = 0;
        std::unique_ptr<QWidget> d(DialogVeltaro::buildConfirmationDialog(
            MainAxisAlignment::End, {.title = QStringLiteral("Q"), .stringConfirm = QStringLiteral("Logout"), .onConfirm = [&] { ++confirmed; },
                                     .stringCancel = QStringLiteral("Cancel"), .onCancel = [&] { ++cancelled; }}));
        // Qt lays out child widgets when their window is shown. Before this the heights and
        // positions read below would not be the final ones.
        d->show();
        auto* outlined = d->findChild<KitButton*>(QStringLiteral("dialogOutlinedButton"));
        auto* filled = d->findChild<KitButton*>(QStringLiteral("dialogFilledButton"));
        QCOMPARE(outlined->text(), QStringLiteral("Logout"));
        QCOMPARE(filled->text(), QStringLiteral("Cancel"));
        QCOMPARE(outlined->height(), 30);
        // The literal is in ARGB order, so this is red 225, green 31, blue 38. The filled button
        // uses it as its background, the outlined one as its border.
        QCOMPARE(filled->look().background, QColor(0xFFE11F26));
        QCOMPARE(filled->labelColor(), QColor(Qt::white));
        QCOMPARE(outlined->look().border, QColor(0xFFE11F26));
        // x() is relative to the parent widget; the two can be compared because both buttons sit
        // in the same row.
        QVERIFY(outlined->x() < filled->x());
        QTest::mouseClick(outlined, Qt::LeftButton);
        QTest::mouseClick(filled, Qt::LeftButton);
        QCOMPARE(confirmed, 1);
        QCOMPARE(cancelled, 1);
    }

    void outsideClickClosesOnlyWhereAllowed_data() {
        // Three states are packed into an int: -1 leaves the option unset, 0 sets false and 1 sets
        // true. Unset must behave like false.
        QTest::addColumn<int>("dismissible");  // -1 absent
        QTest::addColumn<bool>("closes");
        QTest::newRow("absent") << -1 << false;
        QTest::newRow("false") << 0 << false;
        QTest::newRow("true") << 1 << true;
    }
    void outsideClickClosesOnlyWhereAllowed() {
        QFETCH(int, dismissible);
        QFETCH(bool, closes);
        DialogVeltaro::Options o{.title = QStringLiteral("Q"), .stringConfirm = QStringLiteral("Ok"), .onConfirm = closeCurrentRoute};
        // The guard keeps -1 from being written as false, which would turn the "absent" row into a
        // copy of the "false" row.
        if (dismissible >= 0) o.barrierDismissible = dismissible == 1;
        DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
        // Home plus the dialog's route. This proves that the dialog really opened before the click
        // is judged.
        QCOMPARE(qb::Navigator::instance().depth(), 2);
        QWidget* barrier = window_->findChild<QWidget*>(QStringLiteral("dialogBarrier"));
        QVERIFY(barrier);
        // The point (3, 3) is in the barrier's top left corner, clear of the dialog, so the click
        // counts as outside.
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(qb::Navigator::instance().depth(), closes ? 1 : 2);
    }

    // A disabled tile still reacts to a click, but opens the notice instead of running its own
    // action. The notice closes on an outside click although the test sets no option for that.
    void underConstructionClosesOnOutsideClick() {
        // QFAIL in the lambda records a failure and returns from the lambda only, so the test
        // function would carry on after it but still be reported as failed.
        ImagesHomeVeltaroButton tile({.icon = QStringLiteral("assets/icons/ic_crm.svg"), .disabledIcon = QStringLiteral("assets/icons/ic_crmdisable.svg"),
                                      .label = QStringLiteral("CRM"), .onTap = [] { QFAIL("disabled tile ran its action"); }});
        QVERIFY(!tile.tileEnabled());
        QCOMPARE(tile.shownIcon(), QStringLiteral("assets/icons/ic_crmdisable.svg"));
        QCOMPARE(tile.labelColor(), QColor(0xFFA7A7A7));
        tile.click();
        QCOMPARE(qb::Navigator::instance().depth(), 2);
        QWidget* dialog = window_->findChild<QWidget*>(QStringLiteral("dialogVeltaro"));
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text() == QStringLiteral("Under Construction"));
        QTest::mouseClick(window_->findChild<QWidget*>(QStringLiteral("dialogBarrier")), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(qb::Navigator::instance().depth(), 1);
    }

    // A tall custom body is shown whole while the window has the room, and scrolls in what is
    // left once it has not; the buttons always stand under the body, inside the window.
    void aTallBodyFitsTheWindowAndItsButtonsStayUnderIt_data() {
        QTest::addColumn<int>("bodyHeight");
        QTest::addColumn<bool>("whole");
        // At a window height of 700, a body of 460 leaves 240 for the heading, gaps and buttons.
        // The 800 of the next row is more than the whole window, so it can never be shown in full.
        QTest::newRow("fits the minimum window: whole") << 460 << true;
        QTest::newRow("taller than the window: scrolls") << 800 << false;
    }
    void aTallBodyFitsTheWindowAndItsButtonsStayUnderIt() {
        QFETCH(int, bodyHeight);
        QFETCH(bool, whole);
        // Both rows depend on this height, and the window is shared with other tests, so the size
        // is set here and not assumed.
        window_->resize(1024, 700);  // the window's minimum
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("tallBody"));
        body->setFixedSize(380, bodyHeight);
        DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, {.titleHeading = QStringLiteral("Attach File"),
                                                                      .centerTitleHeading = true,
                                                                      .column = body,
                                                                      .stringConfirm = QStringLiteral("Cancel"),
                                                                      .onConfirm = closeCurrentRoute,
                                                                      .stringCancel = QStringLiteral("Sent Message"),
                                                                      .onCancel = closeCurrentRoute});
        QWidget* dialog = window_->findChild<QWidget*>(QStringLiteral("dialogVeltaro"));
        QVERIFY(dialog);
        // Layout changes reach widgets as posted events. Reading geometry before those are
        // delivered would give old rectangles, so the pending layout requests are also flushed
        // explicitly on the next line.
        QVERIFY(qbtest::settle());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto* scroll = dialog->findChild<QWidget*>(QStringLiteral("dialogScroll"));
        auto* buttons = dialog->findChild<QWidget*>(QStringLiteral("dialogButtonRow"));
        // Both rectangles are converted to window coordinates, so they can be compared with each
        // other and with the window's height.
        const QRect area(scroll->mapTo(window_, QPoint(0, 0)), scroll->size());
        const QRect row(buttons->mapTo(window_, QPoint(0, 0)), buttons->size());
        // QRect::bottom() is top + height - 1, so a row that touches the body still passes: a body
        // from 100 with height 460 ends at 559, and buttons at 560 are below it.
        QVERIFY2(row.top() > area.bottom(), qPrintable(QStringLiteral("buttons at %1, body down to %2").arg(row.top()).arg(area.bottom())));
        QVERIFY2(row.bottom() < window_->height(), qPrintable(QString::number(row.bottom())));
        // For the body of 460 the scroll area must be at least 460 high; for the one of 800 it
        // must be lower than the body, which means that part of it has to be scrolled to.
        QCOMPARE(area.height() >= bodyHeight, whole);
        closeCurrentRoute();
    }

    // The centred dialog is only built, never put into the window, so the later search through
    // window_ can find only the second dialog's close button. That one has no close action set,
    // and its click must fall back to leaving the route.
    void centredHeadingHasNoCloseIconAndHeadingCloseDefaultsToBack() {
        std::unique_ptr<QWidget> centred(DialogVeltaro::buildConfirmationDialog(
            MainAxisAlignment::Center, {.titleHeading = QStringLiteral("Pick"), .centerTitleHeading = true}));
        QVERIFY(!centred->findChild<QWidget*>(QStringLiteral("dialogHeadingClose")));
        DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, {.titleHeading = QStringLiteral("Pick")});
        auto* close = window_->findChild<QToolButton*>(QStringLiteral("dialogHeadingClose"));
        QVERIFY(close);
        close->click();
        QCOMPARE(qb::Navigator::instance().depth(), 1);
    }

    // Sends one alert through qb::Alerts and one directly, and expects both in the same queue in
    // order of arrival.
    void snackbarsQueueAndShowInTurn() {
        AlertVeltaro& a = AlertVeltaro::instance();
        QCOMPARE(a.displayMs(), 3000);
        qb::Alerts::instance().failed(QStringLiteral("first"));
        AlertVeltaro::validSnackBar(QStringLiteral("second"));
        QVERIFY(a.current());
        QCOMPARE(a.current()->title, QStringLiteral("Failed!"));
        QCOMPARE(a.current()->message, QStringLiteral("first"));
        // The message on screen is not counted as queued, so two alerts give one current and one
        // waiting.
        QCOMPARE(a.queued(), 1);
        SnackbarVeltaro* bar = a.bar();
        QVERIFY(bar);
        QCOMPARE(bar->background(), QColor(0xFFD52A07));
        QCOMPARE(bar->icon(), QStringLiteral("assets/icons/ic_alert_failed.svg"));
        QCOMPARE(bar->title(), QStringLiteral("Failed!"));
        QCOMPARE(bar->message(), QStringLiteral("first"));
        QCOMPARE(bar->parentWidget(), window_);
        // Three seconds on screen once it has slid in.
        QCOMPARE(a.displayTimer()->interval(), a.slideMs() + 3000);
        // The timer already runs during the slide-in, which is why its interval includes the slide
        // time: a slide of 1000 makes 4000 in total.
        QVERIFY(a.displayTimer()->isActive());
        // Created after the first bar appeared, so the first signal it records is the second
        // message's.
        QSignalSpy shown(&a, &AlertVeltaro::shown);
        a.setTimings(30, 10);
        // The running timer was started with the long interval, so it is restarted by hand with 40
        // ms to end the first message soon. The shorter timings then serve the second one.
        a.displayTimer()->start(40);
        QVERIFY(qbtest::waitForSignal(shown, 3000));
        QCOMPARE(a.current()->title, QStringLiteral("Success!"));
        // bar() is asked again because the pointer taken for the first message may no longer be
        // the bar on screen.
        QCOMPARE(a.bar()->background(), QColor(0xFF00B04F));
        QCOMPARE(a.bar()->icon(), QStringLiteral("assets/icons/ic_alert_succeed.svg"));
        QCOMPARE(a.queued(), 0);
        // With nothing left in the queue, current() becomes null once the second message has run
        // its time.
        QTRY_VERIFY_WITH_TIMEOUT(!a.current(), 3000);
        a.setTimings(3000, 1000);
    }

    // One back step closes one thing: first the snackbar, then the dialog, then nothing, as home
    // can't be popped.
    void backStepClosesTheSnackbarBeforeTheDialog() {
        AlertVeltaro& a = AlertVeltaro::instance();
        a.setTimings(3000, 10);
        DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, {.title = QStringLiteral("Q")});
        AlertVeltaro::errorSnackBar(QStringLiteral("oops"));
        QCOMPARE(qb::Navigator::instance().depth(), 2);
        // The spy has to exist before the back step, or a signal sent during the call would be
        // missed.
        QSignalSpy closed(&a, &AlertVeltaro::closed);
        closeCurrentRoute();
        QCOMPARE(qb::Navigator::instance().depth(), 2);  // the snackbar went first
        // The snackbar needs time to slide out, so its end is awaited before current() is checked.
        QVERIFY(qbtest::waitForSignal(closed, 3000));
        QVERIFY(!a.current());
        closeCurrentRoute();
        QCOMPARE(qb::Navigator::instance().depth(), 1);
        closeCurrentRoute();  // the root stays
        QCOMPARE(qb::Navigator::instance().depth(), 1);
        a.setTimings(3000, 1000);
    }

    // Escape closes what a click outside would close, and leaves a busy page alone; a showing
    // snackbar goes first.
    void escape_data() {
        // "top" names what is opened over home, "after" is the whole stack expected once Escape
        // was pressed, from the bottom up.
        QTest::addColumn<QString>("top");
        QTest::addColumn<bool>("snackbar");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("snackbarClosed");
        const QStringList both{"/home", "dialog"}, pages{"/home", "/crm"}, home{"/home"};
        QTest::newRow("dismissible dialog") << "dismissible" << false << home << false;
        QTest::newRow("non-dismissible dialog") << "fixed" << false << both << false;
        QTest::newRow("under construction") << "notice" << false << home << false;
        QTest::newRow("busy page") << "busy" << false << pages << false;
        QTest::newRow("idle page") << "idle" << false << home << false;
        // "root" matches no branch in escape(), so nothing is pushed and Escape meets home alone,
        // which must stay.
        QTest::newRow("root page") << "root" << false << home << false;
        // Without the snackbar this dialog would close. With it, the single key press is used up
        // by the snackbar and the dialog stays.
        QTest::newRow("snackbar over dismissible dialog") << "dismissible" << true << both << true;
        QTest::newRow("snackbar over busy page") << "busy" << true << pages << true;
    }
    void escape() {
        QFETCH(QString, top);
        QFETCH(bool, snackbar);
        QFETCH(QStringList, after);
        QFETCH(bool, snackbarClosed);
        auto& nav = qb::Navigator::instance();
        if (top == "dismissible" || top == "fixed")
            DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                              {.title = QStringLiteral("Q"), .barrierDismissible = top == "dismissible"});
        else if (top == "notice")
            DialogVeltaro::underConstructionDialog();
        else if (top == "busy" || top == "idle")
            nav.pushPage([busy = top == "busy"] { return kittest::page(QStringLiteral("crmPage"), busy); }, "/crm");
        AlertVeltaro& a = AlertVeltaro::instance();
        a.setTimings(3000, 10);
        if (snackbar) AlertVeltaro::errorSnackBar(QStringLiteral("oops"));
        // Created after the snackbar is shown and before the key is pressed, so it counts only
        // closings from here on.
        QSignalSpy closed(&a, &AlertVeltaro::closed);
        window_->activateWindow();
        // The key goes to the main window, not to the dialog, so closing has to work from there.
        QTest::keyClick(window_, Qt::Key_Escape);
        // The stack is read right after the key without waiting: a route must be gone at once,
        // while the snackbar's closed signal may come later.
        QCOMPARE(nav.stackNames(), after);
        if (snackbarClosed) QVERIFY(qbtest::waitForSignal(closed, 3000));
        QCOMPARE(closed.count(), snackbarClosed ? 1 : 0);
        a.setTimings(3000, 1000);
    }

    void swipeUpDismisses() {
        AlertVeltaro& a = AlertVeltaro::instance();
        a.setTimings(3000, 10);
        AlertVeltaro::errorSnackBar(QStringLiteral("swipe me"));
        SnackbarVeltaro* bar = a.bar();
        // Waits until the bar has slid to its resting place at y = 10, so that the drag doesn't
        // compete with the slide-in.
        QTRY_COMPARE_WITH_TIMEOUT(bar->y(), 10, 2000);
        QSignalSpy closed(&a, &AlertVeltaro::closed);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(50, 30));
        // The event is built by hand so that it states the held left button. For a move, Qt
        // expects NoButton as the cause and the held buttons in the next argument. From y = 30 to
        // y = 0 the drag goes 30 pixels up.
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 0), bar->mapToGlobal(QPointF(50, 0)), Qt::NoButton, Qt::LeftButton, {});
        // sendEvent delivers at once, so the bar has handled the move before the release follows.
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(50, 0));
        QVERIFY(qbtest::waitForSignal(closed, 3000));
        a.setTimings(3000, 1000);
    }
};

#include "kit_dialog_test.moc"
QB_TEST(KitDialogTest)
