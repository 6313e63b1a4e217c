// Pictures of the settings' contact-type pages for a look by eye.
#include "settingadmin_contact_type_fixture.h"
#include "settingadmin_screenshots_fixture.h"
#include "test_registry.h"

using qb::Json;
using namespace settingfixture;

// Writes PNGs of the contact-type pages when QUORBIT_SCREENSHOT_DIR is set.
class SettingadminContactTypeScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    // The desktop is installed by its address, so it has to outlive every page that may ask it for
    // files; cleanup() takes it out again.
    CtDesktop desktop;
    QString dir;
    // Holds the picture to upload and removes it from the disk when the test object goes.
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
        // Closed before the form reads it by name, so that all bytes are on the disk and not in
        // the file's buffer.
        f.close();
        bool none = false;
        rig.backend->setFallback([&none, base](const RecordedRequest& r) {
            if (r.path == kContactIndex) {
                // Read for each load, so the last picture gets an empty list from the same
                // function once the flag is on.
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
                    // A null description leaves the key out of the row, as for "SMS"; a null
                    // pointer must not reach the JSON value as text.
                    if (desc) row["desc"] = desc;
                    rows.push_back(row);
                }
                // A row with nothing but its id shows how the gaps are drawn. With the six samples
                // it makes the seven rows waited for below.
                rows.push_back({{"id", "bare"}});
                return ScriptedReply::json(listReply(rows, int(rows.size())));
            }
            const QList<std::tuple<const char*, QRgb, QChar>> icons{{"/wa.png", 0xFF25D366, u'W'},
                                                                    {"/mail.png", 0xFFEA4335, u'@'},
                                                                    {"/web.png", 0xFF1A73E8, u'W'},
                                                                    {"/tel.png", 0xFF34A853, u'T'},
                                                                    {"/sms.png", 0xFFFBBC05, u'S'}};
            // Icons are matched by the end of the path. "/missing.png" is not in the list and so
            // falls through to the 404, which gives the broken icon.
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
        // The icons load after the rows, each with a request of its own; without this wait the
        // first picture could show an empty box.
        QTRY_VERIFY(ctPicture(0) && ctPicture(0)->hasPicture());
        shoot("contact_type");
        // Row 1 is "Email". The menu and the question after it are grabbed here directly, after a
        // short wait that lets them appear.
        ctTable()->actionWidget(1)->findChild<PopUpSettingDelete*>()->openMenu();
        QTest::qWait(300);
        QVERIFY(nav.currentWidget()->grab().save(QDir(dir).filePath("settings_contact_type_menu.png")));
        PopupMenuOverlay::current()->choose(0);
        QTest::qWait(300);
        QVERIFY(nav.currentWidget()->grab().save(QDir(dir).filePath("settings_contact_type_delete.png")));
        // Closes the question without an answer, so no delete is sent and the list is free for the
        // next click.
        nav.back();
        findShown<QAbstractButton>("contactTypeAdd")->click();
        shoot("contact_type_add");
        findShown<QAbstractButton>("contactTypePage_https")->click();
        findShown<QAbstractButton>("contactTypeType_numeric")->click();
        // The texts go straight into the form's current editors, so these exist only once the form
        // is open.
        c->contactTypeName.current()->setText("Facebook");
        c->contactTypeDesc.current()->setText("+6281234567890");
        // Set before the click, because the button asks for files at once and would otherwise get
        // an empty choice.
        desktop.picked = {picked};
        findShown<QAbstractButton>("uploadPictureButton")->click();
        shoot("contact_type_add_picture");
        // Set by hand with the filled form still open, to show it as during a save; nothing is
        // sent.
        c->isLoading = true;
        shoot("contact_type_add_busy");
        c->isLoading = false;
        // Leaves the form for the list before the entry is tapped again, which loads the list
        // anew, now without rows.
        c->subIndex = 0;
        none = true;
        CardMenuSettingAdmin::select(c, 4);
        shoot("contact_type_no_data");
    }
};

QB_TEST(SettingadminContactTypeScreenshots)
#include "settingadmin_contact_type_screenshots_test.moc"
