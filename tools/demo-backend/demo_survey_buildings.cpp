#include "demo_data.h"
#include "fake_backend.h"
#include "survey_samples.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <array>

// What the survey demo starts a building from: pictures filed under the ten survey
// sub-categories (drawn by this server under "/storage/survey/"), and, for every other building,
// a PV calculation and "Others" subjects; buildings added during the run start empty.
namespace {

using qb::Json;

struct Sub {
    const char* category;
    const char* sub;
    const char* caption;
};

const std::array<Sub, 10> kSubs{{
    {"Outside", "Lokasi Pemasangan PV & Akses Jalan", "Akses jalan ke lokasi"},
    {"Outside", "Sketsa Lokasi", "Sketsa denah atap"},
    {"Outside", "Detail Atap & Konstruksi", "Rangka atap dan genteng"},
    {"Outside", "Lokasi PV & Material Loading", "Area bongkar muat panel"},
    {"Inside", "Struktur rangka atap", "Rangka baja ringan"},
    {"Electrical", "Metode instalasi listrik antar bangunan", "Jalur kabel antar gedung"},
    {"Electrical", "Diameter kabel untuk klem meter (CT)", "Kabel utama 4 x 25 mm"},
    {"Electrical", "Estimasi kabel power dari panel utama ke panel PLTS", "Jarak panel 18 meter"},
    {"Electrical", "Lokasi panel PLTS, Inverter & energy meter", "Dinding panel PLTS"},
    {"Electrical", "Lokasi penyambungan ke panel utama", "Panel utama PLN"},
}};

// The sample lead in "Survey".
const QString kSurveyLead = QStringLiteral("102");

uint seedOf(const QString& text) {
    uint h = 7;
    for (QChar c : text) h = h * 31 + c.unicode();
    return h;
}

// Buildings this run added (the survey demo numbers them from 90000) have nothing yet.
bool addedThisRun(const QString& building) {
    return building.toLongLong() >= 90000;
}

QByteArray picture(const QString& caption, uint seed) {
    QImage image(800, 520, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(int(190 + seed % 30), 70, 235));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#8D6E63"));
    p.drawPolygon(QPolygon({QPoint(90, 360), QPoint(400, 150), QPoint(710, 360)}));
    p.setBrush(QColor("#1A237E"));
    for (int i = 0; i < 5; ++i)
        p.drawPolygon(QPolygon({QPoint(170 + 95 * i, 340), QPoint(215 + 80 * i, 285), QPoint(285 + 80 * i, 285),
                                QPoint(250 + 95 * i, 340)}));
    p.setBrush(QColor("#ECEFF1"));
    p.drawRect(0, 380, 800, 140);
    p.setPen(Qt::black);
    p.setFont(QFont("Sans", 22));
    p.drawText(QRect(0, 410, 800, 70), Qt::AlignCenter, caption);
    p.end();
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "JPG", 85);
    return jpeg;
}

Json storedPicture(const FakeBackend& backend, const QString& lead, const QString& building, int sub, int k,
                   const QString& url, const char* uploader, const QString& desc) {
    Json pic = surveysamples::buildingPicture(lead, building, 0);
    pic["id"] = QStringLiteral("%1%2%3").arg(building).arg(sub + 10).arg(k, 2, 10, QChar('0')).toStdString();
    pic["category"] = kSubs[sub].category;
    pic["category_sub"] = kSubs[sub].sub;
    pic["desc"] = desc.isNull() ? Json(nullptr) : Json(desc.toStdString());
    pic["image"] = (url.isEmpty() ? backend.baseUrl() + QStringLiteral("storage/survey/%1_%2_%3.jpg").arg(building).arg(sub + 1).arg(k + 1)
                                  : url)
                       .toStdString();
    pic["extension"] = url.isEmpty() ? "jpg" : url.section('.', -1).toStdString();
    pic["created_by"] = uploader;
    return pic;
}

// The sample lead in "Survey" opens its first building on the checklists: under "Outside" a list
// of eleven pictures and one with a video and a PDF among its pictures, nothing under "Inside",
// two of the five "Electrical" lists; uploaded by the demo's sales user ("3") and by another
// surveyor ("5"), some without a description.
Json checklistPictures(const FakeBackend& backend, const QString& lead, const QString& building) {
    Json images = Json::array();
    const auto add = [&](int sub, int k, const char* uploader, const QString& desc, const QString& url = {}) {
        images.push_back(storedPicture(backend, lead, building, sub, k, url, uploader, desc));
    };
    for (int k = 0; k < 11; ++k)
        add(0, k, k % 3 ? "3" : "5", k % 4 == 3 ? QString() : QStringLiteral("%1, titik %2").arg(QString::fromUtf8(kSubs[0].caption)).arg(k + 1));
    add(1, 0, "3", QString::fromUtf8(kSubs[1].caption));
    add(1, 1, "5", QStringLiteral("Keliling area atap"), backend.baseUrl() + QStringLiteral("survey-media/keliling_atap.avi"));
    add(1, 2, "5", QStringLiteral("Laporan struktur atap"),
        backend.baseUrl() + QStringLiteral("survey-media/laporan_struktur_atap.pdf"));
    add(1, 3, "3", QString());
    add(2, 0, "5", QString::fromUtf8(kSubs[2].caption));
    add(2, 1, "3", QStringLiteral("Tinggi gelombang genteng 4 cm"));
    add(6, 0, "3", QString::fromUtf8(kSubs[6].caption));
    add(8, 0, "5", QString::fromUtf8(kSubs[8].caption));
    add(8, 1, "3", QString());
    return images;
}

bool isChecklistSample(const QString& lead, const QString& building) {
    return lead == kSurveyLead && building == QString::fromStdString(surveysamples::buildingRow(lead, 0)["id"].get<std::string>());
}

// Two roofs, the cables, one inverter and eight attachments: pictures, a video and a PDF.
Json sampleSurveyCalculation(const FakeBackend& backend, const QString& lead, const QString& building) {
    Json calc = surveysamples::calculation(lead, building)["data"];
    const char* const roofs[2][3] = {{"550", "12", "Dak beton, arah barat daya"}, {"450", "8", "Genteng metal, arah timur"}};
    for (int i = 0; i < 2; ++i) {
        calc["roofs"][i]["wp"] = roofs[i][0];
        calc["roofs"][i]["pcs"] = roofs[i][1];
        calc["roofs"][i]["desc"] = roofs[i][2];
    }
    Json& cable = calc["cables"][0];
    cable["dc_cable"] = "1250";
    cable["ac_cable"] = "35";
    cable["inverter_type"] = "ZED 50";
    cable["inventer_qty"] = "2";
    const Json image = calc["images"][0];
    Json images = Json::array();
    int n = 0;
    for (const char* name : {"denah_panel.png", "denah_panel_timur.png", "keliling_atap.avi", "jalur_kabel.png",
                             "perhitungan_pv.pdf", "posisi_inverter.png", "panel_mdp.png", "rangka_atap_utara.png"}) {
        Json row = image;
        row["id"] = building.toStdString() + "8" + std::to_string(n++);
        row["image"] = (backend.baseUrl() + "survey-media/" + QString::fromLatin1(name)).toStdString();
        images.push_back(row);
    }
    calc["images"] = images;
    return calc;
}

// Survey job "2041"'s first building: two roofs (one stored as 1200, shown "1.200"), cables, an
// inverter and seven attachments (pictures, a video, a PDF and a ".HEIC" file, a document here).
Json jobSurveyCalculation(const FakeBackend& backend, const QString& lead, const QString& building) {
    Json calc = surveysamples::calculation(lead, building)["data"];
    const char* const roofs[2][3] = {{"1200", "4", "Dak beton, arah utara"}, {"550", "10", "Genteng metal, arah barat"}};
    Json rows = Json::array();
    for (int i = 0; i < 2; ++i) {
        Json roof = calc["roofs"][0];
        roof["id"] = building.toStdString() + "9" + std::to_string(i);
        roof["wp"] = roofs[i][0];
        roof["pcs"] = roofs[i][1];
        roof["desc"] = roofs[i][2];
        rows.push_back(roof);
    }
    calc["roofs"] = rows;
    Json& cable = calc["cables"][0];
    cable["dc_cable"] = "1500";
    cable["ac_cable"] = "40";
    cable["inverter_type"] = "SUN-10K";
    cable["inventer_qty"] = "1";
    const Json image = calc["images"][0];
    Json images = Json::array();
    int n = 0;
    for (const char* name : {"denah_panel.png", "jalur_kabel.png", "keliling_atap.avi", "perhitungan_pv.pdf",
                             "posisi_inverter.png", "panel_mdp.png", "foto_atap.HEIC"}) {
        Json row = image;
        row["id"] = building.toStdString() + "6" + std::to_string(n++);
        row["image"] = (backend.baseUrl() + "survey-media/" + QString::fromLatin1(name)).toStdString();
        images.push_back(row);
    }
    calc["images"] = images;
    return calc;
}

}  // namespace

Json demoSurveyPictures(const FakeBackend& backend, const QString& lead, const QString& building) {
    Json images = Json::array();
    if (addedThisRun(building)) return images;
    if (isChecklistSample(lead, building)) return checklistPictures(backend, lead, building);
    const uint seed = seedOf(building);
    // Some sub-categories of each building are still empty, so the progress differs by building.
    for (int i = 0; i < int(kSubs.size()); ++i) {
        if ((seed >> i) % 3 == 0) continue;
        const int count = 1 + int((seed >> (i + 2)) % 2);
        for (int k = 0; k < count; ++k) {
            Json pic = surveysamples::buildingPicture(lead, building, 0);
            const QString name = QStringLiteral("%1_%2_%3.jpg").arg(building).arg(i + 1).arg(k + 1);
            pic["id"] = QStringLiteral("%1%2%3").arg(building).arg(i + 10).arg(k).toStdString();
            pic["category"] = kSubs[i].category;
            pic["category_sub"] = kSubs[i].sub;
            pic["desc"] = kSubs[i].caption;
            pic["image"] = (backend.baseUrl() + "storage/survey/" + name).toStdString();
            images.push_back(pic);
        }
    }
    return images;
}

int demoSurveyProgress(const Json& pictures, const Json& others, const Json& calculation) {
    // The building page's five parts: 25 per "Outside" sub-category with a picture, 100 for the
    // "Inside" one, 20 per "Electrical" one, 100 each for "Others" and the calculation.
    std::array<bool, kSubs.size()> filled{};
    if (pictures.is_array())
        for (const Json& pic : pictures)
            for (std::size_t i = 0; i < kSubs.size(); ++i)
                if (pic.value("category", std::string()) == kSubs[i].category &&
                    pic.value("category_sub", std::string()) == kSubs[i].sub)
                    filled[i] = true;
    int outside = 0, electrical = 0;
    for (std::size_t i = 0; i < 4; ++i) outside += filled[i] ? 25 : 0;
    for (std::size_t i = 5; i < kSubs.size(); ++i) electrical += filled[i] ? 20 : 0;
    const int inside = filled[4] ? 100 : 0;
    const int subjects = others.is_array() && !others.empty() ? 100 : 0;
    const int calc = calculation.is_object() ? 100 : 0;
    // Rounded half away from zero, as the page sends it.
    return (outside + inside + electrical + subjects + calc + 2) / 5;
}

Json demoSurveyCalculation(const FakeBackend& backend, const QString& lead, const QString& building) {
    if (lead == kSurveyLead) {
        // The sample "Survey" lead: its first building has a saved calculation with attachments
        // of every kind (served by the survey media demo), its second none.
        const auto idOf = [&](int index) { return QString::fromStdString(surveysamples::buildingRow(lead, index)["id"]); };
        if (building == idOf(1)) return nullptr;
        if (building == idOf(0)) return sampleSurveyCalculation(backend, lead, building);
    }
    if (lead == u"2041") {
        const auto idOf = [&](int index) { return QString::fromStdString(surveysamples::buildingRow(lead, index)["id"]); };
        if (building == idOf(0)) return jobSurveyCalculation(backend, lead, building);
        if (building == idOf(1)) return nullptr;
    }
    if (addedThisRun(building) || seedOf(building) % 2) return nullptr;
    return surveysamples::calculation(lead, building)["data"];
}

Json demoSurveyOthers(const FakeBackend& backend, const QString& lead, const QString& building) {
    // The first building of every lead has its subjects; some of the others have none.
    const bool first = building.toStdString() == surveysamples::buildingRow(lead, 0)["id"].get<std::string>();
    if (addedThisRun(building) || (!first && seedOf(building) % 3 == 1)) return Json::array();
    Json subjects = surveysamples::others(lead, building)["data"];
    // The demo surveyor ("sales", id 3) recorded the first subject, with two pictures and notes;
    // someone else the second, without notes. Both pictures are drawn by this server.
    Json& mine = subjects[0];
    mine["created_by"] = "3";
    Json file = mine["files"][0];
    mine["files"] = Json::array();
    for (int k = 1; k <= 2; ++k) {
        file["id"] = mine["id"].get<std::string>() + std::to_string(k);
        file["file"] = (backend.baseUrl() + QStringLiteral("storage/survey/%1_5_%2.jpg").arg(building).arg(k)).toStdString();
        mine["files"].push_back(file);
    }
    subjects[1]["notes"] = nullptr;
    subjects[1]["files"][0]["file"] =
        (backend.baseUrl() + QStringLiteral("storage/survey/%1_3_1.jpg").arg(building)).toStdString();
    return subjects;
}

void installSurveyBuildingsDemo(FakeBackend& backend) {
    backend.onShape("GET", "/storage/survey/*", [](const RecordedRequest& r) {
        const QString name = r.path.section('/', -1);
        const int sub = name.section('_', 1, 1).toInt() - 1;
        ScriptedReply reply;
        reply.contentType = "image/jpeg";
        reply.body = picture(sub >= 0 && sub < int(kSubs.size()) ? QString::fromUtf8(kSubs[sub].caption) : name,
                             seedOf(name));
        return reply;
    });
}
