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

namespace {

const QString kContactIndex = QStringLiteral("/api/v1/link/index");
const QString kContactStore = QStringLiteral("/api/v1/link/store");
const QString kUploadTooLarge = QStringLiteral(
    "Unable to upload picture: The file size exceeds the maximum limit. Please choose a smaller file size and try again");

CheckDataTable* ctTable() { return findShown<CheckDataTable>("contactTypeTable"); }
NetworkPicture* ctPicture(int row) {
    QWidget* cell = ctTable()->pictureWidget(row, 0);
    return cell ? cell->findChild<NetworkPicture*>() : nullptr;
}
bool ctMarkOn(const QString& mark) {
    auto* b = findShown<KitButton>(mark);
    return b && b->look().icon == u"assets/icons/ic_radioon.svg";
}
QString ctPart(const RecordedRequest& r, const QString& name) {
    for (const RecordedPart& p : r.parts)
        if (p.name == name) return QString::fromUtf8(p.body);
    return QStringLiteral("<none>");
}

// A small round PNG of `color` with a letter, as the back end serves an icon.
QByteArray ctIconPng(QRgb color, QChar letter) {
    QImage image(56, 56, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor::fromRgba(color));
        p.setPen(Qt::NoPen);
        p.drawEllipse(image.rect());
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(30);
        f.setBold(true);
        p.setFont(f);
        p.drawText(image.rect(), Qt::AlignCenter, QString(letter));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers the picker with a fixed choice and keeps what it offered.
class CtDesktop : public qb::Desktop {
public:
    QStringList picked;
    QStringList offered;
    int asked = 0;
    QStringList pickFiles(QWidget*, const QString&, const QStringList& extensions, bool) override {
        ++asked;
        offered = extensions;
        return picked;
    }
};

// The demo-like rows: a served icon, one the server cannot give, a local file, and a row with
// nothing but its id.
Json ctRows(const QString& base, const QString& localIcon) {
    return Json::array({{{"id", "l1"},
                         {"name", "WhatsApp"},
                         {"icon", (base + "storage/wa.png").toStdString()},
                         {"type", "numeric"},
                         {"page", "https"},
                         {"desc", "Chat by number"}},
                        {{"id", "l2"},
                         {"name", "Mail"},
                         {"icon", (base + "storage/missing.png").toStdString()},
                         {"type", "email"},
                         {"page", "mailto"}},
                        {{"id", "l3"},
                         {"name", "Local"},
                         {"icon", QUrl::fromLocalFile(localIcon).toString().toStdString()},
                         {"type", "url"},
                         {"page", "https"},
                         {"desc", ""}},
                        {{"id", "l4"}}});
}

ScriptedReply ctPngReply(const QByteArray& png) {
    ScriptedReply reply;
    reply.body = png;
    reply.contentType = "image/png";
    return reply;
}

}  // namespace

class SettingadminContactTypeTest : public QObject {
    Q_OBJECT
    Rig rig;
    CtDesktop desktop;
    QTemporaryDir dir;
    QString icon;
    Json rows;
    bool refuse = false;

    SettingadminController* openContactTypes() {
        rig.backend->setFallback([this](const RecordedRequest& r) {
            if (r.path == kContactIndex) return ScriptedReply::json(listReply(rows, int(rows.size())));
            if (r.path.endsWith("/wa.png")) return ctPngReply(ctIconPng(0xFF25D366, u'W'));
            if (r.path.endsWith("/missing.png")) return ScriptedReply::json(done(false, "Not Found"), 404);
            return ScriptedReply::json(done(!refuse, refuse ? "Too large" : "Success"), refuse ? 422 : 200);
        });
        auto* c = openSettingScreen("Administrator");
        CardMenuSettingAdmin::select(c, 4);
        QWidget* w = qb::Navigator::instance().currentWidget();
        w->resize(1366, 800);
        w->show();
        [w] { QVERIFY(QTest::qWaitForWindowExposed(w)); }();
        return c;
    }
    // The form from the list's "Add Contact Type".
    void openForm() {
        QTRY_VERIFY(findShown<QAbstractButton>("contactTypeAdd"));
        findShown<QAbstractButton>("contactTypeAdd")->click();
        QTRY_VERIFY(findShown<QAbstractButton>("contactTypeSave"));
    }
    void pickIcon() {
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
        f.write(ctIconPng(0xFFE11F26, u'Q'));
    }
    void init() {
        refuse = false;
        desktop = CtDesktop();
        QVERIFY(rig.start(this));
        installSettingScreenRoutes();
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
        QTRY_COMPARE(ctPicture(1)->state(), ImageLoadState::Failed);
        QVERIFY(!ctPicture(1)->hasPicture());
        QTRY_COMPARE(ctPicture(2)->state(), ImageLoadState::Failed);
        QVERIFY(!ctPicture(2)->hasPicture());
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
        const int depth = qb::Navigator::instance().depth();
        open->choose(0);
        QTRY_COMPARE(qb::Navigator::instance().depth(), depth + 1);
        QCOMPARE(findShown<QLabel>("deleteDialogName")->text(), QString("WhatsApp"));
        bool headed = false;
        for (auto* l : shownTop()->findChildren<QLabel*>()) headed |= l->text() == u"Delete Contact Type";
        QVERIFY(headed);
        const auto loads = rig.backend->requestsTo(kContactIndex).size();
        auto* confirm = findShown<QAbstractButton>("dialogOutlinedButton");
        QCOMPARE(confirm->text(), QString("Yes, delete it"));
        confirm->click();
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/link/l1/delete").size(), 1);
        QCOMPARE(rig.backend->requestsTo("/api/v1/link/l1/delete").first().method, QString("DELETE"));
        QTRY_COMPARE(rig.backend->requestsTo(kContactIndex).size(), loads + 1);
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
        QVERIFY(pictures() > 0 && pictures() < 30);
        QCOMPARE(menus(), pictures());
        QVERIFY(!view->indexWidget(ctTable()->model()->index(399, 0)));
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QTRY_VERIFY(view->indexWidget(ctTable()->model()->index(399, 0)));
        QVERIFY(view->indexWidget(ctTable()->model()->index(399, 5)));
        QVERIFY(pictures() < 60);
    }

    void choicesSendTheirValues_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("type");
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
        QCOMPARE(c->page(), page);
        QCOMPARE(c->type(), type);
        for (const char* v : {"https", "sms", "tel", "mailto"})
            QCOMPARE(ctMarkOn(QStringLiteral("contactTypePage_") + v), page == QLatin1String(v));
        for (const char* v : {"numeric", "email", "url", "text"})
            QCOMPARE(ctMarkOn(QStringLiteral("contactTypeType_") + v), type == QLatin1String(v));
        QTest::keyClicks(shownEditor("contactTypeNameField"), "Signal");
        QTest::keyClicks(shownEditor("contactTypeDescField"), "e.g +62");
        pickIcon();
        findShown<QAbstractButton>("contactTypeSave")->click();
        QTRY_COMPARE(c->subIndex(), 0);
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
        QCOMPARE(frame->options().color, KitColor::lightGrey);
        QCOMPARE(frame->options().dash, 4.0);
        QCOMPARE(frame->options().gap, 6.0);
        QCOMPARE(frame->options().margin, 10);
        QVERIFY(findShown<QLabel>("uploadPictureIcon"));
        QCOMPARE(findShown<QAbstractButton>("uploadPictureButton")->text(), QString("Upload Picture"));
        // A cancelled choice changes nothing; the picker offers PNG files alone, in any letter case.
        findShown<QAbstractButton>("uploadPictureButton")->click();
        QCOMPARE(desktop.asked, 1);
        QCOMPARE(desktop.offered, QStringList{"png"});
        QCOMPARE(qb::Desktop::nameFilter(desktop.offered), QString("*.[pP][nN][gG]"));
        QVERIFY(!c->iconFile());
        QVERIFY(findShown<QAbstractButton>("uploadPictureButton"));
        pickIcon();
        QCOMPARE(c->iconFile(), std::optional<QString>(icon));
        auto* preview = findShown<ZoomablePicture>("uploadPicturePreview");
        QCOMPARE(preview->file(), icon);
        QVERIFY(preview->hasPicture());
        QCOMPARE(preview->width(), 100);
        QVERIFY(!findShown<QAbstractButton>("uploadPictureButton"));
        QVERIFY(!findShown<QLabel>("uploadPictureIcon"));
    }

    void saveOutcomesAndAFreshForm() {
        SettingadminController* c = openContactTypes();
        AlertLog log;
        openForm();
        findShown<QAbstractButton>("contactTypePage_tel")->click();
        findShown<QAbstractButton>("contactTypeType_numeric")->click();
        QTest::keyClicks(shownEditor("contactTypeNameField"), "Phone");
        // Without a picture nothing is sent and the form stays as typed.
        findShown<QAbstractButton>("contactTypeSave")->click();
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(c->subIndex(), 1);
        QVERIFY(rig.backend->requestsTo(kContactStore).isEmpty());
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(shownEditor("contactTypeNameField")->text(), QString("Phone"));

        // A refusal: the ring while it runs, then the upload text and the form as it was.
        pickIcon();
        refuse = true;
        rig.backend->hold("POST", kContactStore);
        findShown<QAbstractButton>("contactTypeSave")->click();
        QTRY_VERIFY(findShown<QWidget>("contactTypeSaving"));
        QTRY_COMPARE(rig.backend->heldCount(), 1);
        rig.backend->releaseAll();
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(log.lines, QStringList{"Failed!: " + kUploadTooLarge});
        QCOMPARE(c->subIndex(), 1);
        QCOMPARE(shownEditor("contactTypeNameField")->text(), QString("Phone"));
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
        QTRY_COMPARE(c->subIndex(), 0);
        QVERIFY(!c->iconFile());
        QCOMPARE(log.lines.last(), QString("Success!: Add Contact Type Successfully"));
        QTRY_COMPARE(rig.backend->requestsTo(kContactIndex).size(), loads + 1);
        QCOMPARE(ctPart(rig.backend->requestsTo(kContactStore).last(), "name"), QString("Line"));
    }
};

// Writes PNGs of the contact-type pages when QUORBIT_SCREENSHOT_DIR is set.
class SettingadminContactTypeScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    CtDesktop desktop;
    QString dir;
    QTemporaryDir files;

private slots:
    void initTestCase() { dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR"); }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
        QVERIFY(rig.start(this));
        installSettingScreenRoutes();
        qb::Desktop::setInstance(&desktop);
    }
    void cleanup() {
        qb::Desktop::setInstance(nullptr);
        rig.stop();
    }
    void pages() {
        const QString base = rig.backend->baseUrl();
        const QString picked = files.filePath("picked.png");
        QFile f(picked);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ctIconPng(0xFF1877F2, u'F'));
        f.close();
        bool none = false;
        rig.backend->setFallback([&none, base](const RecordedRequest& r) {
            if (r.path == kContactIndex) {
                if (none) return ScriptedReply::json(listReply(Json::array(), 0));
                Json rows = Json::array();
                const QList<std::tuple<const char*, const char*, const char*, const char*, const char*>> sample{
                    {"WhatsApp", "wa", "numeric", "https", "Chat through WhatsApp by mobile number"},
                    {"Email", "mail", "email", "mailto", "Send an e-mail"},
                    {"Website", "web", "url", "https", "Open the company website"},
                    {"Phone", "tel", "numeric", "tel", "Call the number"},
                    {"SMS", "sms", "numeric", "sms", nullptr},
                    {"Broken icon", "missing", "text", "https", "The icon cannot be loaded"}};
                for (const auto& [name, file, type, page, desc] : sample) {
                    Json row{{"id", file}, {"name", name}, {"icon", (base + "storage/" + file + ".png").toStdString()},
                             {"type", type}, {"page", page}};
                    if (desc) row["desc"] = desc;
                    rows.push_back(row);
                }
                rows.push_back({{"id", "bare"}});
                return ScriptedReply::json(listReply(rows, int(rows.size())));
            }
            const QList<std::tuple<const char*, QRgb, QChar>> icons{{"/wa.png", 0xFF25D366, u'W'},
                                                                    {"/mail.png", 0xFFEA4335, u'@'},
                                                                    {"/web.png", 0xFF1A73E8, u'W'},
                                                                    {"/tel.png", 0xFF34A853, u'T'},
                                                                    {"/sms.png", 0xFFFBBC05, u'S'}};
            for (const auto& [suffix, color, letter] : icons)
                if (r.path.endsWith(QLatin1String(suffix))) return ctPngReply(ctIconPng(color, letter));
            return ScriptedReply::json(done(false, "Not Found"), 404);
        });
        auto* c = openSettingScreen("Administrator");
        auto& nav = qb::Navigator::instance();
        const auto shoot = settingShots(dir);
        QVERIFY(shoot);
        CardMenuSettingAdmin::select(c, 4);
        QTRY_COMPARE(ctTable()->model()->rowCount(), 7);
        QTRY_VERIFY(ctPicture(0) && ctPicture(0)->hasPicture());
        shoot("contact_type");
        ctTable()->actionWidget(1)->findChild<PopUpSettingDelete*>()->openMenu();
        QTest::qWait(300);
        QVERIFY(nav.currentWidget()->grab().save(QDir(dir).filePath("settings_contact_type_menu.png")));
        PopupMenuOverlay::current()->choose(0);
        QTest::qWait(300);
        QVERIFY(nav.currentWidget()->grab().save(QDir(dir).filePath("settings_contact_type_delete.png")));
        nav.back();
        findShown<QAbstractButton>("contactTypeAdd")->click();
        shoot("contact_type_add");
        findShown<QAbstractButton>("contactTypePage_https")->click();
        findShown<QAbstractButton>("contactTypeType_numeric")->click();
        c->contactTypeName.current()->setText("Facebook");
        c->contactTypeDesc.current()->setText("+6281234567890");
        desktop.picked = {picked};
        findShown<QAbstractButton>("uploadPictureButton")->click();
        shoot("contact_type_add_picture");
        c->isLoading = true;
        shoot("contact_type_add_busy");
        c->isLoading = false;
        c->subIndex = 0;
        none = true;
        CardMenuSettingAdmin::select(c, 4);
        shoot("contact_type_no_data");
    }
};

QB_TEST(SettingadminContactTypeTest)
QB_TEST(SettingadminContactTypeScreenshots)
#include "settingadmin_contact_type_test.moc"
