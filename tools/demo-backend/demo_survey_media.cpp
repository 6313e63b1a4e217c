/*
 * Puts a fixed set of files behind plain GET routes and answers two JSON calls whose rows link to
 * them. installSurveyMediaDemo() renders every entry of kFiles once while registering it, but
 * others() and calculation() run again on each request, because the links need the back end's
 * address at that moment. The link between the two halves is the file name alone: a name listed in
 * a subject or among the calculation's images has to match an entry of kFiles exactly. Both
 * builders start from survey_samples data or envelopes and replace just the parts this demo cares
 * about.
 */
#include "demo_data.h"
#include "demo_media.h"
#include "fake_backend.h"
#include "survey_samples.h"

#include <QColor>

// The first building of the sample leads in "Proposal" and "Commission" carries the media of the
// survey report's building pages: "Others" subjects with pictures, a video the demo draws, PDFs
// and a spreadsheet, and a calculation of three roofs with seven attachments. The files are
// served by the demo itself under "/survey-media/".
namespace {

using qb::Json;
namespace ss = surveysamples;

std::string mediaStr(const QString& t) {
    return t.toStdString();
}

// One served file. `make` is a plain function pointer, so an entry can name a function or a lambda
// that captures nothing; a capturing lambda would not compile here.
struct File {
    const char* name;
    const char* type;
    QByteArray (*make)();
};

// `name` becomes the last segment of the file's route and `type` its content type. Renaming an
// entry means renaming it in the lists of others() and calculation() too, or their links point to
// a route that this table no longer registers.
const File kFiles[] = {
    {"rangka_atap_utara.png", "image/png", [] { return demomedia::picture(QColor("#81D4FA"), "Rangka atap, sisi utara"); }},
    {"rangka_atap_selatan.png", "image/png", [] { return demomedia::picture(QColor("#B3E5FC"), "Rangka atap, sisi selatan"); }},
    {"sambungan_baja_ringan.png", "image/png", [] { return demomedia::picture(QColor("#90CAF9"), "Sambungan baja ringan"); }},
    {"talang_air.png", "image/png", [] { return demomedia::picture(QColor("#A5D6A7"), "Talang air di tepi atap"); }},
    {"penutup_atap.png", "image/png", [] { return demomedia::picture(QColor("#FFE082"), "Penutup atap genteng metal"); }},
    {"keliling_atap.avi", "video/x-msvideo", &demomedia::video},
    {"laporan_struktur_atap.pdf", "application/pdf",
     [] { return demomedia::pdf("Laporan Struktur Atap", "Rangka baja ringan C75, jarak reng 60 cm - layak dipasang PV"); }},
    {"foto_udara_lokasi.pdf", "application/pdf",
     [] { return demomedia::pdf("Foto Udara Lokasi", "Pabrik Tekstil Sinar Jaya - Jl. Kaligawe Raya Km 5, Semarang"); }},
    {"daftar_beban_listrik.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
     [] { return QByteArray("Beban;Daya (W)\nMesin tenun;18000\nPenerangan;2400\n"); }},
    {"panel_mdp.png", "image/png", [] { return demomedia::picture(QColor("#CFD8DC"), "Panel MDP 3 phase"); }},
    {"denah_panel.png", "image/png", [] { return demomedia::picture(QColor("#B2EBF2"), "Denah panel atap barat"); }},
    {"denah_panel_timur.png", "image/png", [] { return demomedia::picture(QColor("#C5CAE9"), "Denah panel atap timur"); }},
    {"jalur_kabel.png", "image/png", [] { return demomedia::picture(QColor("#DCEDC8"), "Jalur kabel DC ke inverter"); }},
    {"posisi_inverter.png", "image/png", [] { return demomedia::picture(QColor("#F8BBD0"), "Posisi inverter di ruang panel"); }},
    {"perhitungan_pv.pdf", "application/pdf",
     [] { return demomedia::pdf("Perhitungan PV", "3 atap - 20 panel - 11,9 kWp"); }},
    {"rincian_kabel.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
     [] { return QByteArray("Kabel;Panjang (m)\nDC 4 mm2;65\nAC 10 mm2;25\n"); }},
};

// The row id is the subject's id followed by `n`, and the extension is the text after the last
// dot. For subject "50081" and n = 1, "talang_air.png" gets id "500811" and extension "png".
Json fileRow(const QString& base, const std::string& otherId, int n, const char* name) {
    const QString file = QString::fromLatin1(name);
    return {{"id", otherId + std::to_string(n)},
            {"other_id", otherId},
            {"file", mediaStr(base + "survey-media/" + file)},
            {"created_at", "2026-02-11T03:15:00.000000Z"},
            {"updated_at", "2026-02-11T03:15:00.000000Z"},
            {"extension", mediaStr(file.section('.', -1))}};
}

// `notes` is a Json rather than a string so that a caller can pass null for a subject without
// notes.
Json subject(const QString& lead, const QString& building, const std::string& id, const char* title, const Json& notes,
             const QString& base, std::initializer_list<const char*> names) {
    // Created as an explicit array, so a subject without files sends [] and not null.
    Json files = Json::array();
    int n = 0;
    // The increment comes first, so files count from 1; the same file may appear under two
    // subjects and still get two different ids.
    for (const char* name : names) files.push_back(fileRow(base, id, ++n, name));
    return {{"id", id},
            {"project_id", mediaStr(lead)},
            {"building_id", mediaStr(building)},
            {"subject", title},
            {"notes", notes},
            {"created_by", "5"},
            {"updated_by", nullptr},
            {"created_at", "2026-02-11T03:15:00.000000Z"},
            {"updated_at", "2026-02-11T03:15:00.000000Z"},
            {"files", std::move(files)}};
}

// The three subjects cover different cases: nine files of mixed kinds with notes, two files with
// null notes, and notes without a file. Their ids are the building's id plus 81, 82 and 83.
Json others(const QString& lead, const QString& building, const QString& base) {
    const std::string b = mediaStr(building);
    return ss::envelope(Json::array(
        {subject(lead, building, b + "81", "Kondisi rangka atap", "Rangka baja ringan, beberapa reng perlu diperkuat", base,
                 {"rangka_atap_utara.png", "rangka_atap_selatan.png", "keliling_atap.avi", "sambungan_baja_ringan.png",
                  "laporan_struktur_atap.pdf", "talang_air.png", "penutup_atap.png", "foto_udara_lokasi.pdf",
                  "daftar_beban_listrik.xlsx"}),
         subject(lead, building, b + "82", "Panel listrik utama", nullptr, base, {"panel_mdp.png", "laporan_struktur_atap.pdf"}),
         subject(lead, building, b + "83", "Akses tangga ke atap", "Perlu tangga 6 meter", base, {})}));
}

Json calculation(const QString& lead, const QString& building, const QString& base) {
    Json calc = ss::calculation(lead, building);
    // A reference into `calc`, so the edits below change the envelope that is returned.
    Json& data = calc["data"];
    const Json roofs = data["roofs"];
    Json three = Json::array();
    // Watts, pieces, name and description of each roof. They add up to the text of
    // "perhitungan_pv.pdf": 550 x 10 + 550 x 8 + 1000 x 2 = 11900 W, or 11.9 kWp from 20 panels on
    // 3 roofs. Change both together.
    const char* const figures[3][4] = {{"550", "10", "Atap Barat", "Dak beton, arah barat daya"},
                                       {"550", "8", "Atap Timur", "Genteng metal, arah timur"},
                                       {"1000", "2", "Atap Carport", "Carport baja, datar"}};
    for (int i = 0; i < 3; ++i) {
        // Each roof is a copy of the sample's first one, which keeps the fields not set here. The
        // sample must therefore have at least one roof.
        Json roof = roofs[0];
        roof["id"] = mediaStr(building) + "6" + std::to_string(i);
        roof["wp"] = figures[i][0];
        roof["pcs"] = figures[i][1];
        roof["name"] = figures[i][2];
        roof["desc"] = figures[i][3];
        three.push_back(roof);
    }
    data["roofs"] = three;
    // The cable lengths, 65 and 25, are the ones listed in "rincian_kabel.xlsx".
    data["cables"][0]["dc_cable"] = "65";
    data["cables"][0]["ac_cable"] = "25";
    data["cables"][0]["inverter_type"] = "On Grid 12 kW 3 Phase";
    data["cables"][0]["inventer_qty"] = "1";
    const Json image = data["images"][0];
    Json images = Json::array();
    int n = 0;
    for (const char* name : {"denah_panel.png", "denah_panel_timur.png", "keliling_atap.avi", "jalur_kabel.png",
                             "perhitungan_pv.pdf", "posisi_inverter.png", "rincian_kabel.xlsx"}) {
        Json row = image;
        // Images count from 0 behind a "9", while the roofs above use a "6", so the two id ranges
        // of a building stay apart.
        row["id"] = mediaStr(building) + "9" + std::to_string(n++);
        row["image"] = mediaStr(base + "survey-media/" + QString::fromLatin1(name));
        images.push_back(row);
    }
    data["images"] = images;
    return calc;
}

}  // namespace

void installSurveyMediaDemo(FakeBackend& b) {
    for (const File& f : kFiles) {
        ScriptedReply reply;
        // Rendered once, at installation; requests get this stored body.
        reply.body = f.make();
        reply.contentType = f.type;
        b.on("GET", QStringLiteral("/survey-media/") + QString::fromLatin1(f.name), reply);
    }
    // The sample leads in "Proposal" and "Commission".
    for (const QString lead : {QStringLiteral("103"), QStringLiteral("104")}) {
        // The id comes from the same sample row that describes the lead's first building, so the
        // routes below follow it if the sample changes. get<std::string>() throws if the id is not
        // a string.
        const QString building = QString::fromStdString(ss::buildingRow(lead, 0)["id"].get<std::string>());
        const QString path = lead + u'/' + building;
        // `lead` and `building` are captured by value because they end with this loop pass, and
        // `b` by reference because its address is read when the request arrives.
        b.onHandler("GET", "/api/v1/lead/others/" + path, [&b, lead, building](const RecordedRequest&) {
            return ScriptedReply::json(others(lead, building, b.baseUrl()));
        });
        b.onHandler("GET", "/api/v1/lead/calculation/" + path, [&b, lead, building](const RecordedRequest&) {
            return ScriptedReply::json(calculation(lead, building, b.baseUrl()));
        });
    }
}
