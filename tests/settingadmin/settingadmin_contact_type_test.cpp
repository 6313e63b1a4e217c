#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/view/contacttype/contact_type_pages.h"
#include "infrastructure/component/organism/global/pop_up_setting_delete.h"
#include "infrastructure/component/organism/global/popup_menu_overlay.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "platform/desktop.h"
#include "settingadmin_pages_fixture.h"
#include "settingadmin_contact_type_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

using qb::Json;
using namespace settingfixture;

class SettingadminContactTypeTest : public QObject {
    Q_OBJECT
    Rig rig;
    CtDesktop desktop;
    QTemporaryDir dir;
    // Path of one PNG written once for the whole class. It is both the file the picker returns and
    // the local address in row "l3".
    QString icon;
    // The list as the back end has it. A test that wants other rows must set them before the page
    // loads.
    Json rows;
    bool refuse = false;

    SettingadminController* openContactTypes() {
        rig.backend->setFallback([this](const RecordedRequest& r) {
            if (r.path == kContactIndex) return ScriptedReply::json(listReply(rows, int(rows.size())));
            if (r.path.endsWith("/wa.png")) return ctPngReply(ctIconPng(0xFF25D366, u'W'));
            if (r.path.endsWith("/missing.png")) return ScriptedReply::json(done(false, "Not Found"), 404);
            // Answers whatever is left, such as storing and deleting. A refusal has a false status
            // and HTTP code 422, so the page sees a failure in both.
            return ScriptedReply::json(done(!refuse, refuse ? "Too large" : "Success"), refuse ? 422 : 200);
        });
        auto* c = openSettingScreen("Administrator");
        CardMenuSettingAdmin::select(c, 4);
        QWidget* w = qb::Navigator::instance().currentWidget();
        // Cell widgets are made only for rows in sight, so the size of the window decides how many
        // there are. A fixed size and a shown window keep those counts within known bounds.
        w->resize(1366, 800);
        w->show();
        // QVERIFY returns without a value when it fails, which does not compile in a function that
        // returns a pointer. The lambda gives it a void function; a failure is still recorded, and
        // the controller is returned all the same.
        [w] { QVERIFY(QTest::qWaitForWindowExposed(w)); }();
        return c;
    }
    // The form from the list's "Add Contact Type".
    void openForm() {
        QTRY_VERIFY(findShown<QAbstractButton>("contactTypeAdd"));
        findShown<QAbstractButton>("contactTypeAdd")->click();
        // The click only starts the change of page, so the Save button is waited for before a
        // caller looks for any field.
        QTRY_VERIFY(findShown<QAbstractButton>("contactTypeSave"));
    }
    void pickIcon() {
        // The choice is set before the click that asks for it. The preview appearing is the sign
        // that the form has taken the file.
        desktop.picked = {icon};
        findShown<QAbstractButton>("uploadPictureButton")->click();
        QTRY_VERIFY(findShown<ZoomablePicture>("uploadPicturePreview"));
    }

private slots:
    void initTestCase() {
        installSettingScreenRoutes();
        QVERIFY(dir.isValid());
        icon = dir.filePath("icon.png");
        QFile f(icon);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is closed when it goes out of scope at the end of this function, before any
        // test reads it.
        f.write(ctIconPng(0xFFE11F26, u'Q'));
    }
    void init() {
        refuse = false;
        // A fresh desktop has an empty choice, an empty offer and a count of 0, so nothing picked
        // in one test reaches the next.
        desktop = CtDesktop();
        QVERIFY(rig.start(this));
        installSettingScreenRoutes();
        // Built after the rig has started, because the icon addresses contain the base address of
        // the running back end.
        rows = ctRows(rig.backend->baseUrl(), icon);
        qb::Desktop::setInstance(&desktop);
    }
    void cleanup() {
        qb::Desktop::setInstance(nullptr);
        rig.stop();
    }

    void listShowsIconsTextsAndOnlyDelete() {
        SettingadminController* c = openContactTypes();
        AlertLog log;
        QTRY_COMPARE(ctTable()->model()->rowCount(), 4);
        QCOMPARE(findShown<QLabel>("contactTypeTitle")->text(), QString("Contact Type"));
        QCOMPARE(findShown<QWidget>("contactTypeAdd")->width(), 200);
        auto* m = ctTable()->model();
        QStringList heads;
        for (int i = 0; i < m->columnCount(); ++i) heads << m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(heads, (QStringList{"Icon", "Name", "Type", "Page", "Desc", "Action"}));
        // Expected texts of the columns after the icon. An absent description ("l2"), an empty one
        // ("l3") and a row with only an id ("l4") all come out as "-".
        const QList<QStringList> texts{{"WhatsApp", "numeric", "https", "Chat by number"},
                                       {"Mail", "email", "mailto", "-"},
                                       {"Local", "url", "https", "-"},
                                       {"-", "-", "-", "-"}};
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) QCOMPARE(m->cellText(row, col + 1), texts[row][col]);

        // Icons: 28 by 28 in the page's cache group; only an http or https address loads, and one
        // that cannot load, or none, leaves the box empty.
        for (int row = 0; row < 4; ++row) {
            QVERIFY(ctPicture(row));
            QCOMPARE(ctPicture(row)->size(), QSize(28, 28));
            QCOMPARE(ctPicture(row)->cacheGroup(), QString("SettingContactType"));
        }
        QTRY_VERIFY(ctPicture(0)->hasPicture());
        // The server answers this address with 404. The wait is for the failed state, since a
        // missing picture alone would also be true while it loads.
        QTRY_COMPARE(ctPicture(1)->state(), ImageLoadState::Failed);
        QVERIFY(!ctPicture(1)->hasPicture());
        // The file exists and is a valid PNG, so the failure comes from its file address and not
        // from its content.
        QTRY_COMPARE(ctPicture(2)->state(), ImageLoadState::Failed);
        QVERIFY(!ctPicture(2)->hasPicture());
        // With no icon in the row there is no address, so nothing is asked for and no state needs
        // waiting for.
        QCOMPARE(ctPicture(3)->url(), QString());
        QVERIFY(!ctPicture(3)->hasPicture());

        // The row menu is the delete-only one: "Delete", then the question, then the call.
        QWidget* action = ctTable()->actionWidget(0);
        QVERIFY(!action->findChild<PopupSettingsGlobal*>());
        auto* menu = action->findChild<PopUpSettingDelete*>("contactTypeSettings0");
        QVERIFY(menu);
        PopupMenuOverlay* open = menu->openMenu();
        QVERIFY(open);
        QCOMPARE(open->entries().size(), 1);
        QCOMPARE(open->entries().first()->look().text, QString("Delete"));
        QCOMPARE(open->entries().first()->objectName(), QString("menuDelete"));
        // The question is a page on top of the current one, so a depth one higher shows that it
        // has opened. Nothing has been deleted up to then.
        const int depth = qb::Navigator::instance().depth();
        open->choose(0);
        QTRY_COMPARE(qb::Navigator::instance().depth(), depth + 1);
        QCOMPARE(findShown<QLabel>("deleteDialogName")->text(), QString("WhatsApp"));
        bool headed = false;
        for (auto* l : shownTop()->findChildren<QLabel*>()) headed |= l->text() == u"Delete Contact Type";
        QVERIFY(headed);
        // Taken just before the confirmation, so that the single reload after the delete can be
        // told from the loads before it.
        const auto loads = rig.backend->requestsTo(kContactIndex).size();
        // The outlined button is the one that confirms; its text is checked before the click so
        // that a swap of the two buttons is noticed.
        auto* confirm = findShown<QAbstractButton>("dialogOutlinedButton");
        QCOMPARE(confirm->text(), QString("Yes, delete it"));
        confirm->click();
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/link/l1/delete").size(), 1);
        QCOMPARE(rig.backend->requestsTo("/api/v1/link/l1/delete").first().method, QString("DELETE"));
        QTRY_COMPARE(rig.backend->requestsTo(kContactIndex).size(), loads + 1);
        // The log must hold exactly this one line, so an alert for an icon that failed to load
        // would break the test too.
        QCOMPARE(log.lines, QStringList{"Success!: Delete Contact Type Successfully"});
        QCOMPARE(c->subIndex(), 0);
    }

    void aLongListMakesCellWidgetsOnlyInSight() {
        Json many = Json::array();
        for (int i = 0; i < 400; ++i)
            many.push_back({{"id", "m" + std::to_string(i)}, {"name", "Type " + std::to_string(i)}, {"icon", ""}});
        rows = many;
        openContactTypes();
        QTRY_COMPARE(ctTable()->model()->rowCount(), 400);
        QTableView* view = ctTable()->view();
        const auto pictures = [] { return ctTable()->findChildren<NetworkPicture*>().size(); };
        const auto menus = [] { return ctTable()->findChildren<PopUpSettingDelete*>().size(); };
        // More than none and fewer than 30 out of 400 rows: a table that made a widget for each
        // row would give 400.
        QVERIFY(pictures() > 0 && pictures() < 30);
        // One menu for each picture shows that both columns follow the same rows in sight.
        QCOMPARE(menus(), pictures());
        QVERIFY(!view->indexWidget(ctTable()->model()->index(399, 0)));
        // Scrolled before the page's layout has ended, the bottom moves down after the scroll.
        QVERIFY(qbtest::settle());
        // The maximum is read after the layout has settled; read too early it would stop short and
        // row 399 would stay out of sight.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QTRY_VERIFY(view->indexWidget(ctTable()->model()->index(399, 0)));
        // The last row must get its action widget in column 5 as well as its icon in column 0.
        QVERIFY(view->indexWidget(ctTable()->model()->index(399, 5)));
        // Twice the first bound: there is room for the widgets of the top and of the bottom, but
        // not for those of all rows passed on the way.
        QVERIFY(pictures() < 60);
    }

    void choicesSendTheirValues_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("type");
        // The caption of a type differs from the value sent, as "URL" for "url", so it has a
        // column of its own. A page's caption is its value. Over the four rows each page and each
        // type is used once.
        QTest::addColumn<QString>("typeCaption");
        QTest::newRow("https, Numeric") << "https" << "numeric" << "Numeric";
        QTest::newRow("sms, Email") << "sms" << "email" << "Email";
        QTest::newRow("tel, URL") << "tel" << "url" << "URL";
        QTest::newRow("mailto, Text") << "mailto" << "text" << "Text";
    }
    void choicesSendTheirValues() {
        QFETCH(QString, page);
        QFETCH(QString, type);
        QFETCH(QString, typeCaption);
        SettingadminController* c = openContactTypes();
        openForm();
        QCOMPARE(findShown<QLabel>("contactTypeFormTitle")->text(), QString("Add Contact Type"));
        QCOMPARE(findShown<QLabel>("contactTypeTrailName")->text(), QString("Contact Type"));
        QCOMPARE(findShown<QLabel>("contactTypeTrailStep")->text(), QString(" / Add Contact Type"));
        QCOMPARE(findShown<QLabel>("contactTypePage_" + page + "Caption")->text(), page);
        QCOMPARE(findShown<QLabel>("contactTypeType_" + type + "Caption")->text(), typeCaption);
        // No choice until one is tapped; a tap lights its mark alone.
        for (const char* v : {"https", "sms", "tel", "mailto"}) QVERIFY(!ctMarkOn(QStringLiteral("contactTypePage_") + v));
        findShown<QAbstractButton>("contactTypePage_" + page)->click();
        findShown<QAbstractButton>("contactTypeType_" + type)->click();
        // The controller must hold the sent value and not the caption, so tapping "Numeric" gives
        // "numeric".
        QCOMPARE(c->page(), page);
        QCOMPARE(c->type(), type);
        for (const char* v : {"https", "sms", "tel", "mailto"})
            QCOMPARE(ctMarkOn(QStringLiteral("contactTypePage_") + v), page == QLatin1String(v));
        for (const char* v : {"numeric", "email", "url", "text"})
            QCOMPARE(ctMarkOn(QStringLiteral("contactTypeType_") + v), type == QLatin1String(v));
        QTest::keyClicks(shownEditor("contactTypeNameField"), "Signal");
        QTest::keyClicks(shownEditor("contactTypeDescField"), "e.g +62");
        // Needed for the request to go out at all, since a form without a picture sends nothing.
        pickIcon();
        findShown<QAbstractButton>("contactTypeSave")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        // A copy of the last request, so it stays valid after the list it came from is gone.
        const RecordedRequest sent = rig.backend->requestsTo(kContactStore).last();
        QCOMPARE(ctPart(sent, "name"), QString("Signal"));
        QCOMPARE(ctPart(sent, "page"), page);
        QCOMPARE(ctPart(sent, "type"), type);
        QCOMPARE(ctPart(sent, "desc"), QString("e.g +62"));
    }

    void thePickerOffersPngAndThePreviewReplacesTheButton() {
        SettingadminController* c = openContactTypes();
        openForm();
        QCOMPARE(findShown<QLabel>("contactTypePictureLabel")->text(), QString("Attach File"));
        auto* frame = findShown<DashedFrame>("contactTypePictureFrame");
        // These four numbers and the colour are the look of the frame; a change to the design has
        // to be made here too.
        QCOMPARE(frame->options().color, KitColor::lightGrey);
        QCOMPARE(frame->options().dash, 4.0);
        QCOMPARE(frame->options().gap, 6.0);
        QCOMPARE(frame->options().margin, 10);
        QVERIFY(findShown<QLabel>("uploadPictureIcon"));
        QCOMPARE(findShown<QAbstractButton>("uploadPictureButton")->text(), QString("Upload Picture"));
        // A cancelled choice changes nothing; the picker offers PNG files alone, in any letter case.
        findShown<QAbstractButton>("uploadPictureButton")->click();
        // The choice is still empty here, so this click counts as cancelled, yet the picker was
        // asked and its offer recorded.
        QCOMPARE(desktop.asked, 1);
        QCOMPARE(desktop.offered, QStringList{"png"});
        // A letter becomes a pair of its two cases: "png" turns into "[pP][nN][gG]", which matches
        // "icon.PNG" as well, also where file names are told apart by case.
        QCOMPARE(qb::Desktop::nameFilter(desktop.offered), QString("*.[pP][nN][gG]"));
        QVERIFY(!c->iconFile());
        QVERIFY(findShown<QAbstractButton>("uploadPictureButton"));
        pickIcon();
        QCOMPARE(c->iconFile(), std::optional<QString>(icon));
        auto* preview = findShown<ZoomablePicture>("uploadPicturePreview");
        QCOMPARE(preview->file(), icon);
        QVERIFY(preview->hasPicture());
        QCOMPARE(preview->width(), 100);
        // Button and icon must both be gone, not merely covered by the preview: the finder returns
        // null for what is not shown.
        QVERIFY(!findShown<QAbstractButton>("uploadPictureButton"));
        QVERIFY(!findShown<QLabel>("uploadPictureIcon"));
    }

    void saveOutcomesAndAFreshForm() {
        SettingadminController* c = openContactTypes();
        AlertLog log;
        openForm();
        // Everything but the picture is filled in, so the missing picture is the only reason left
        // for the save not to go out.
        findShown<QAbstractButton>("contactTypePage_tel")->click();
        findShown<QAbstractButton>("contactTypeType_numeric")->click();
        QTest::keyClicks(shownEditor("contactTypeNameField"), "Phone");
        // Without a picture nothing is sent and the form stays as typed.
        findShown<QAbstractButton>("contactTypeSave")->click();
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(c->subIndex(), 1);
        QVERIFY(rig.backend->requestsTo(kContactStore).isEmpty());
        // The refusal to send is silent, so the log stays empty and the next outcome is its first
        // line.
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(shownEditor("contactTypeNameField")->text(), QString("Phone"));

        // A refusal: the ring while it runs, then the upload text and the form as it was.
        pickIcon();
        refuse = true;
        // The POST is held so that the ring can be seen; with a prompt reply it might be gone
        // before the check.
        rig.backend->hold("POST", kContactStore);
        findShown<QAbstractButton>("contactTypeSave")->click();
        QTRY_VERIFY(findShown<QWidget>("contactTypeSaving"));
        QTRY_COMPARE(rig.backend->heldCount(), 1);
        rig.backend->releaseAll();
        QTRY_VERIFY(!c->isLoading());
        // Any refused upload gets this text, though the reply here says "Too large"; the page puts
        // its own words in place of the back end's.
        QCOMPARE(log.lines, QStringList{"Failed!: " + kUploadTooLarge});
        QCOMPARE(c->subIndex(), 1);
        QCOMPARE(shownEditor("contactTypeNameField")->text(), QString("Phone"));
        // After a refusal the choice, the preview and the file are all kept, so the user can try
        // again without filling in the form anew.
        QVERIFY(ctMarkOn("contactTypePage_tel"));
        QVERIFY(findShown<ZoomablePicture>("uploadPicturePreview"));
        QVERIFY(c->iconFile());
        rig.backend->stopHolding();

        // "Add Contact Type" afterwards: empty fields, no choices, no picture.
        findShown<QAbstractButton>("contactTypeCancel")->click();
        QCOMPARE(c->subIndex(), 0);
        openForm();
        QCOMPARE(shownEditor("contactTypeNameField")->text(), QString());
        QCOMPARE(shownEditor("contactTypeDescField")->text(), QString());
        QCOMPARE(c->page(), QString());
        QCOMPARE(c->type(), QString());
        QVERIFY(!ctMarkOn("contactTypePage_tel") && !ctMarkOn("contactTypeType_numeric"));
        QVERIFY(!c->iconFile());
        QVERIFY(findShown<QAbstractButton>("uploadPictureButton"));

        // A stored one clears the picture, reloads and returns to the list.
        refuse = false;
        QTest::keyClicks(shownEditor("contactTypeNameField"), "Line");
        pickIcon();
        const auto loads = rig.backend->requestsTo(kContactIndex).size();
        findShown<QAbstractButton>("contactTypeSave")->click();
        // The return to the list is awaited first, as it follows the reply; the cleared picture
        // and the alert are checked after it.
        QTRY_COMPARE(c->subIndex(), 0);
        QVERIFY(!c->iconFile());
        QCOMPARE(log.lines.last(), QString("Success!: Add Contact Type Successfully"));
        // The list is asked for once more after the save, so that the new entry can show up in it.
        QTRY_COMPARE(rig.backend->requestsTo(kContactIndex).size(), loads + 1);
        QCOMPARE(ctPart(rig.backend->requestsTo(kContactStore).last(), "name"), QString("Line"));
    }
};

QB_TEST(SettingadminContactTypeTest)
#include "settingadmin_contact_type_test.moc"
