/*
 * Answers profile, avatar and notification requests from tables built into the demo. The
 * Authorization header is the only input that says who is asking: it selects a role row, the row
 * becomes a profile, and saved profile edits are laid over that before it is sent. The same lookup
 * gives the other demo modules their user id. Notifications are built once at install into a list
 * that the reading and the marking handler both hold, so a notice meant for every account is
 * marked read for all of them at once.
 */
#include "demo_data.h"
#include "demo_profil.h"
#include "fake_backend.h"
#include "sample/myjobs_sample.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>

#include <memory>

// The home page's data: a profile per demo account and a notification list of every kind.
//
// The profile follows the bearer token the demo login hands out, "demo-token-<role>" with the
// role in lower case and "-" for spaces ("demo-token-sales-veltaro"); any other token gets the
// administrator, and no token ("Bearer null") is refused, so a guest keeps its stored role.
namespace {

struct DemoRole {
    // Compared with the lower-cased end of the token, and also the file name of the avatar, so it
    // must be spelled in lower case.
    const char* slug;
    const char* name;
    // Sent as a string, and also appended to the phone number, birth date and referral code. It
    // has to stay one digit: "5" gives 1990-04-15, while "10" would give no date.
    const char* id;
    const char* first;
    const char* last;
    // Decides both whether the avatar route is registered and whether the profile names it, so the
    // two agree.
    bool picture;
};

// The first row doubles as the fallback for unknown tokens, so the administrator has to stay on
// top.
const DemoRole kRoles[] = {
    {"administrator", "Administrator", "1", "Rina", "Hartono", true},
    {"finance", "Finance", "2", "Budi", "Santoso", true},
    {"sales", "Sales", "3", "Sari", "Wulandari", false},
    {"sales-veltaro", "Sales Veltaro", "4", "Agus", "Pratama", true},
    {"engineer-veltaro", "Engineer Veltaro", "5", "Dewi", "Lestari", false},
    {"client", "Client", "6", "PT Surya", "Abadi", false},
    {"guest", "Guest", "7", "Guest", "", false},
};

// Takes the whole header value and cuts off the length of "Bearer ", so "Bearer demo-token-Sales"
// finds the row with id "3". The result points into the static table and stays valid for the run;
// null means not signed in.
const DemoRole* roleForToken(const QByteArray& authorization) {
    const QByteArray token = authorization.mid(int(qstrlen("Bearer ")));
    if (token.isEmpty() || token == "null") return nullptr;
    const QByteArray prefix = "demo-token-";
    // The prefix has to match exactly; only the role part after it is read without regard to case.
    if (token.startsWith(prefix)) {
        const QByteArray slug = token.mid(prefix.size()).toLower();
        for (const auto& r : kRoles)
            if (slug == r.slug) return &r;
    }
    return &kRoles[0];
}

// Builds a fresh profile without the user's edits; callers apply those afterwards. The picture
// address is ignored for a role without a picture, so callers may pass one for each role.
qb::Json profileOf(const DemoRole& r, const QString& picture) {
    // Copies as std::string let the name be joined with +. The guest has no last name and gets
    // "Guest" without a trailing space.
    const std::string first = r.first, last = r.last;
    return {
        {"id", r.id},
        {"code", nullptr},
        {"name", (first + (last.empty() ? "" : " " + last))},
        {"phone", "0812345678" + std::string(r.id)},
        // One awkward value: the field engineer's e-mail is longer than the profile card.
        {"email", std::string(r.slug) == "engineer-veltaro" ? "dewi.lestari.koordinator.lapangan.wilayah-barat@engineer-veltaro.demo.quorbit.test"
                                                            : std::string(r.slug) + "@demo.quorbit.test"},
        {"status", "Active"},
        {"picture", r.picture ? qb::Json(picture.toStdString()) : qb::Json(nullptr)},
        {"blocked", "0"},
        {"blocked_reason", nullptr},
        {"user_id", r.id},
        {"referral", std::string(r.slug) == "client" ? qb::Json(nullptr) : qb::Json("QB" + std::string(r.id) + "7R")},
        {"province", "JAWA BARAT"},
        {"city", "KOTA BANDUNG"},
        {"district", "COBLONG"},
        {"village", "DAGO"},
        {"address", "Jl. Asia Afrika No. " + std::string(r.id)},
        {"first_name", first},
        {"middle_name", nullptr},
        {"last_name", last},
        {"gender", "Female"},
        {"date_of_birth", "1990-04-1" + std::string(r.id)},
        {"province_id", "32"},
        {"city_id", "3273"},
        {"district_id", "3273020"},
        {"village_id", "3273020001"},
        {"country_id", 62},
        {"upline", nullptr},
        {"downlines", qb::Json::array()},
        {"roles", {{{"id", r.id}, {"name", r.name}, {"status", "Active"}, {"group_id", "1"},
                    {"pivot", {{"user_id", r.id}, {"role_id", r.id}}}, {"roles", qb::Json::array()}}}},
    };
}

struct Notice {
    // The status is in mixed case on purpose of the filter below, which ignores case. The data
    // field holds JSON as text and is sent as a string, not as an object.
    QString id, status, category, title, body, data;
    // Age when the demo starts, not when the list is asked for.
    qint64 ageSeconds;
    // The one account a job's notice goes to (the job's surveyor or engineer, so the bell opens
    // a job of that user's My Jobs); empty for every account.
    QString to;
};

const QString kSurveyor = QString::fromLatin1(sample::kJobSurveyorUserId);
const QString kEngineer = QString::fromLatin1(sample::kJobEngineerUserId);

// The rows are sent in this order and nothing sorts them, so a new one belongs where its age puts
// it, newest first. An entry that ends after its age leaves the recipient empty. Notice "106" is 7
// * 86400 + 2 * 3600 = 612000 seconds old.
QList<Notice> sampleNotices() {
    const qint64 m = 60, h = 3600, d = 86400;
    return {
        {"101", "Unread", "Survey", "Survey Job", "You have been assigned to survey the site of PT Surya Abadi, Bandung.",
         R"({"additional_id":"2041"})", 4 * m, kSurveyor},
        {"102", "Unread", "Installation", "Engineer Job",
         "A new installation job is waiting for you:\nrooftop PV 12 kWp at Jl. Braga 21.", R"({"additional_id":"1977"})",
         2 * h, kEngineer},
        {"103", "unread", "Contact", "Add Contact", "agus.pratama@demo.quorbit.test added you as a contact. Add them back?",
         R"({"additional_id":"88"})", 26 * h},
        {"104", "Read", "Bid", "Bid Approval", "The bid BID-2024-0031 was approved by finance.", R"({"additional_id":"31"})",
         3 * d},
        {"105", "Read", "Survey", "Survey Job", "Survey of CV Matahari Jaya was completed and is ready for the proposal.",
         R"({"additional_id":"2012"})", 6 * d + 20 * h, kSurveyor},
        {"106", "UNREAD", "Project", "Project Update", "The project PRJ-0142 moved to the stage Installation.", "{}",
         7 * d + 2 * h},
        {"107", "Read", "Installation", "Engineer Job", "The installation job at Jl. Dago 5 was closed.",
         R"({"additional_id":"1962"})", 12 * d, kEngineer},
        {"108", "Read", "System", "Maintenance", "The energy-data service will be updated on Sunday night.", "{}",
         40 * d},
    };
}

// A plain portrait for the avatar: a coloured disc with a head and shoulders.
QByteArray portrait(int seed) {
    QImage img(96, 96, QImage::Format_ARGB32);
    // The seed turns the hue in steps of 53 degrees, so the ids "1", "2" and "4" get hues 53, 106
    // and 212 and are easy to tell apart.
    img.fill(QColor::fromHsv((seed * 53) % 360, 120, 200));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QRectF(30, 16, 36, 36));
    // The shoulders reach down to 118 in an image 96 high, so the lower edge cuts the ellipse off.
    p.drawEllipse(QRectF(14, 58, 68, 60));
    p.end();
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    img.save(&out, "PNG");
    return png;
}

}  // namespace

// Expects the full header value, not the bare token. Without a signed-in user the result is an
// empty string.
QString demoUserIdForToken(const QByteArray& authorization) {
    const DemoRole* r = roleForToken(authorization);
    return r ? QString::fromLatin1(r->id) : QString();
}

// Unlike the token lookup this has no fallback: a slug that is not in the table gives a null
// value. The base address has to end in a slash, since the path is appended directly.
qb::Json demoAccountProfile(const QByteArray& slug, const QString& baseUrl) {
    for (const auto& r : kRoles)
        if (slug == r.slug) {
            qb::Json profile = profileOf(r, baseUrl + "storage/avatar/" + r.slug + ".png");
            // Edits are applied by Authorization value, so one is put together here in the form
            // the login demo issues.
            applyDemoProfileEdits("Bearer demo-token-" + slug, profile);
            return profile;
        }
    return nullptr;
}

void installHomeDemo(FakeBackend& backend) {
    backend.onHandler("GET", "/api/v1/profile/index", [&backend](const RecordedRequest& req) {
        const DemoRole* role = roleForToken(req.header("Authorization"));
        if (!role) return ScriptedReply::json({{"status", false}, {"message", "Unauthenticated."}}, 401);
        // The base address is asked for at each request, not once at install.
        const QString picture = backend.baseUrl() + "storage/avatar/" + role->slug + ".png";
        qb::Json profile = profileOf(*role, picture);
        applyDemoProfileEdits(req.header("Authorization"), profile);
        return ScriptedReply::json({{"status", true}, {"message", "Profile"}, {"data", profile}});
    });

    for (const auto& r : kRoles) {
        if (!r.picture) continue;
        ScriptedReply image;
        // The numeric id is the seed, so a role keeps its colour from run to run.
        image.body = portrait(QByteArray(r.id).toInt());
        image.contentType = "image/png";
        backend.on("GET", QStringLiteral("/storage/avatar/%1.png").arg(r.slug), image);
    }

    // One shared list for the run: a read mark sticks until the demo restarts.
    const auto start = QDateTime::currentDateTimeUtc();
    auto notices = std::make_shared<QList<Notice>>(sampleNotices());
    backend.onHandler("GET", "/api/v1/notification/user_notification", [notices, start](const RecordedRequest& req) {
        // Only "Unread" narrows the list; an empty or different value returns read and unread
        // notices alike.
        const bool unreadOnly = req.queryValue("q_status").compare("Unread", Qt::CaseInsensitive) == 0;
        const QString me = demoUserIdForToken(req.header("Authorization"));
        qb::Json rows = qb::Json::array();
        for (const auto& n : *notices) {
            if (unreadOnly && !n.status.contains("unread", Qt::CaseInsensitive)) continue;
            // Without a token the user id is empty and differs from each named recipient, so just
            // the notices for every account remain.
            if (!n.to.isEmpty() && n.to != me) continue;
            // Counted back from the start of the demo, so a notice shows the same time in each
            // answer.
            const auto created = start.addSecs(-n.ageSeconds).toString(Qt::ISODate).toStdString();
            rows.push_back({{"id", n.id.toStdString()},
                            {"user_id", me.toStdString()},
                            {"template_notification_id", "3"},
                            {"status", n.status.toStdString()},
                            {"created_by", "2"},
                            {"updated_by", nullptr},
                            {"created_at", created},
                            {"updated_at", created},
                            {"data", n.data.toStdString()},
                            {"category", n.category.toStdString()},
                            {"title", n.title.toStdString()},
                            {"body", n.body.toStdString()}});
        }
        // The titles are fixed and do not depend on which rows passed the filters.
        qb::Json titles = {{{"id", "1"}, {"title", "Survey Job"}},
                           {{"id", "2"}, {"title", "Engineer Job"}},
                           {{"id", "3"}, {"title", "Add Contact"}}};
        return ScriptedReply::json({{"status", true}, {"message", "Notification"}, {"data", {{"datas", rows}, {"titles", titles}}}});
    });
    backend.onHandler("PUT", "/api/v1/notification/user_notification/update_by_id", [notices](const RecordedRequest& req) {
        // The order of these tests matters: the key may be looked up only once the body is known
        // to be an object that has it.
        if (!req.json.is_object() || !req.json.contains("ids") || !req.json["ids"].is_array())
            return ScriptedReply::json({{"status", false}, {"message", "The ids field is required."}}, 422);
        for (const auto& id : req.json["ids"]) {
            // An id that is no string, such as the number 101, is skipped because reading it as a
            // string would throw. Unknown ids change nothing, and the answer is still a success.
            if (!id.is_string()) continue;
            for (auto& n : *notices)
                if (n.id == QString::fromStdString(id.get<std::string>())) n.status = "Read";
        }
        return ScriptedReply::json({{"status", true}, {"message", "Notification updated"}});
    });
}
