/*
 * Builds seven made-up lead, bid and project records from one constant table. `samples` turns each
 * table row into an id, kind, stage and loader path; `record` takes such an id, finds the row
 * again and lays its values over a complete record borrowed from the other sample sets. Fields
 * that are not overwritten therefore keep the borrowed values. Nothing is stored between calls, so
 * each call builds its result anew.
 */
#include "stage_panel_samples.h"

#include "crm_samples.h"
#include "sample/bid_project_sample.h"

namespace stage_panel_samples {

using qb::Json;

namespace {

// The id is the same for every sample, so contacts can be told apart by their names but not by id
// or e-mail.
Json contact(const char* first, const char* last, const char* email) {
    return Json{{"id", "ct-9000"},
                {"user", {{"name", first}, {"email", email}, {"first_name", first}, {"middle_name", nullptr}, {"last_name", last}}}};
}

// Street and city are joined by a line break into one address, e.g. "Jl. Pemuda 45" above
// "Semarang, Jawa Tengah". The id is shared by all sites, as with contacts.
Json site(const char* name, const char* street, const char* city, const char* lat, const char* lon) {
    return Json{{"id", "ca-9000"}, {"name", name}, {"address", std::string(street) + "\n" + city},
                {"latitude", lat}, {"longitude", lon}};
}

Json room(const std::string& id, const std::string& project) {
    return Json{{"id", id}, {"project_id", project}, {"type", "Project"}, {"name", "Grup Proyek"}, {"image", ""},
                {"created_by", "1"}, {"updated_by", nullptr}, {"created_at", "2025-10-02T09:00:00.000000Z"},
                {"updated_at", nullptr}};
}

// One row of the table. The texts must not be null, since they are turned into strings unchecked;
// an empty `siteName` is the mark for a record without a site. `use` and `bill` are numbers kept
// as text, the way the record carries them.
struct SampleRecord {
    const char* id;
    const char* kind;
    const char* stage;
    const char* number;
    int version;
    int priority;
    const char* client;
    const char* contactFirst;
    const char* contactLast;
    const char* siteName;
    const char* street;
    const char* city;
    const char* use;
    const char* bill;
};

// Ids must stay unique, because `record` returns the first match. Two of them, "9005" and "9007",
// are also compared by value in `record`, so renumbering those rows means changing the checks
// there as well.
const SampleRecord kRecords[] = {
    {"9001", "Lead", "Proposal", "LD-2025-9001", 1, 3, "PT Sinar Padi Makmur", "Rina", "Kusumawati", "Pabrik Karawang",
     "Jl. Raya Industri Blok C No. 12", "Karawang, Jawa Barat", "197", "48500000"},
    {"9002", "Lead", "Commission", "LD-2025-9002", 1, 2, "CV Tirta Bening", "Agus", "Santoso", "Depo Air Sidoarjo",
     "Jl. Brigjen Katamso 88", "Sidoarjo, Jawa Timur", "53", "12750000"},
    {"9003", "Bid", "Offer", "BD-2025-9003", 2, 2, "PT Kopi Nusantara Jaya", "Made", "Wirawan", "Gudang Denpasar",
     "Jl. Bypass Ngurah Rai 301", "Denpasar, Bali", "82", "21300000"},
    {"9004", "Bid", "Proposal Revision", "BD-2025-9004", 3, 1, "RS Harapan Sehat", "Siti", "Rahmawati", "Gedung Utama",
     "Jl. Pemuda 45", "Semarang, Jawa Tengah", "345", "96000000"},
    {"9005", "Project", "Project", "PRJ-2026-9005", 1, 3, "PT Baja Ringan Sentosa", "Hendra", "Wijaya", "Pabrik Cilegon",
     "Kawasan Industri Krakatau Kav. 7", "Cilegon, Banten", "555", "187000000"},
    // Without contact address.
    {"9006", "Project", "Project", "PRJ-2026-9006", 1, 0, "CV Mebel Jati Asri", "Budi", "Hartono", "", "", "",
     "41", "9800000"},
    // Without project date or chat room.
    {"9007", "Project", "Project", "PRJ-2026-9007", 1, 1, "Hotel Laguna Biru", "Lina", "Marpaung", "Resort Tuban",
     "Jl. Kartika Plaza 12", "Badung, Bali", "131", "64000000"},
};

// The stage pictures of a demo project: two in the timeline, one in each logistic step and the
// installation, one commissioning test, and one filed under "Commissioning" that no section shows.
Json stagePicture(const std::string& base, const std::string& id, const char* project, const char* category,
                  const char* sub, const char* file, const char* desc, const char* date) {
    // Only "project/" and the file name are appended, so `base` has to end in a slash.
    return Json{{"id", id}, {"project_id", project}, {"type", "Project"}, {"category", category},
                {"category_sub", sub}, {"image", base + "project/" + file},
                {"desc", desc}, {"date", date}, {"created_by", "1"}, {"updated_by", nullptr},
                {"created_at", "2026-02-20 10:00:00"}, {"updated_at", "2026-02-20 10:00:00"}};
}

// The project id is part of each picture id ("sp-1-9005"), which keeps ids distinct between
// projects. The last two entries share sub-category and date but spell the category differently;
// that spelling is what sets the picture no section shows apart, so it must not be evened out.
Json stagePictures(const char* project, const std::string& base) {
    const std::string p = project;
    return Json::array({
        stagePicture(base, "sp-1-" + p, project, "Timeline", "Project Timeline Implementation", "jadwal.pdf",
                     "Jadwal pelaksanaan", "2026-02-16"),
        stagePicture(base, "sp-2-" + p, project, "Timeline", "Project Timeline Implementation", "kickoff.jpg",
                     "Rapat awal di lokasi", "2026-02-17"),
        stagePicture(base, "sp-3-" + p, project, "Logistic", "Shipping", "kirim-panel.jpg", "Panel dimuat ke truk",
                     "2026-02-24"),
        stagePicture(base, "sp-4-" + p, project, "Logistic", "Stepping", "transit.jpg", "Transit gudang Cikampek",
                     "2026-02-25"),
        stagePicture(base, "sp-5-" + p, project, "Logistic", "Arrival", "tiba.jpg", "Barang tiba lengkap", "2026-02-26"),
        stagePicture(base, "sp-6-" + p, project, "Installation", "Installation", "mounting.jpg", "Pemasangan rangka",
                     "2026-03-02"),
        stagePicture(base, "sp-7-" + p, project, "Commisioning", "Commissioning Test", "uji.jpg", "Uji tegangan",
                     "2026-03-10"),
        stagePicture(base, "sp-8-" + p, project, "Commissioning", "Commissioning Test", "salah.jpg", "Kategori lain",
                     "2026-03-10"),
    });
}

}  // namespace

// Keeps the order of the table, so a caller can rely on leads coming first, then bids, then
// projects.
QList<Sample> samples() {
    QList<Sample> out;
    for (const SampleRecord& s : kRecords) {
        const QString id = QString::fromLatin1(s.id), kind = QString::fromLatin1(s.kind), stage = QString::fromLatin1(s.stage);
        QString path;
        // The kind decides first; the stage matters only for leads. Lead 9002 in "Commission" gets
        // "lead/commission/9002/edit", the one path ending in "edit", while lead 9001 gets
        // "lead/proposal/9001/show".
        if (kind == u"Bid") path = "bid/" + id + "/show";
        else if (kind == u"Project") path = "project/approved/" + id + "/show";
        else if (stage == u"Commission") path = "lead/commission/" + id + "/edit";
        else path = "lead/proposal/" + id + "/show";
        out.append({id, kind, stage, path});
    }
    return out;
}

Json record(const QString& id, const QString& pictureBase) {
    // The fallback ends in a slash too, as the picture addresses need.
    const std::string base = pictureBase.isEmpty() ? std::string("https://files.quorbit.example/") : pictureBase.toStdString();
    for (const SampleRecord& s : kRecords) {
        if (id != QLatin1String(s.id)) continue;
        const std::string kind = s.kind;
        // A whole record of its kind, then the panel's fields of this sample.
        Json r = kind == "Lead"  ? crm_samples::leadDetail(0)
                 : kind == "Bid" ? sample::bidDetail(sample::bidIds().first())["data"]
                                 : sample::projectDetail(sample::projectIds().first())["data"];
        // From here on the row's values replace the borrowed ones, the id among them, so the
        // result answers to the id that was asked for.
        r["id"] = s.id;
        r["status_sub"] = s.stage;
        // A record keeps the numbers of the stages it has passed and has an empty text for those
        // still ahead. Lead 9001 has only its own number; bid 9003 has "LD-2025-9003" and its own;
        // project 9005 has "LD-2025-9005", the shared "BD-2025-8990" and its own.
        r["lead_no"] = kind == "Lead" ? Json(s.number) : Json("LD-2025-" + std::string(s.id));
        r["bid_no"] = kind == "Lead" ? Json("") : Json(kind == "Bid" ? s.number : "BD-2025-8990");
        r["bid_version"] = s.version;
        r["project_no"] = kind == "Project" ? Json(s.number) : Json("");
        r["priority"] = s.priority;
        r["client_name"] = s.client;
        r["category"] = "Commercial & Industrial";
        r["type"] = "On Grid";
        r["electrical_use"] = s.use;
        r["estimated_monthly_bill"] = s.bill;
        // Without a site name the client stands in: 9006 reads "Atap CV Mebel Jati Asri, rencana
        // ...".
        r["desc"] = std::string("Atap ") + (*s.siteName ? s.siteName : s.client) +
                    ", rencana PLTS atap dengan monitoring jarak jauh.";
        r["created_at"] = "2025-10-02T09:00:00.000000Z";
        r["propose_at"] = "2025-11-14T13:30:00.000000Z";
        r["contact"] = contact(s.contactFirst, s.contactLast, "kontak@example.test");
        const bool noSite = !*s.siteName;
        // Stands for both gaps of this sample: it empties `chat_rooms` here and makes
        // `project_date` null further down.
        const bool noDate = id == u"9007";
        // A missing site is null, whereas missing chat rooms are an empty array, so code that
        // loops over the rooms needs no null check.
        r["contact_address"] = noSite ? Json(nullptr) : site(s.siteName, s.street, s.city, "-6.0175", "106.0554");
        r["chat_rooms"] = noDate ? Json::array() : Json::array({room("cr-" + std::string(s.id), "cp-" + std::string(s.id))});
        if (kind == "Project") {
            r["project_date"] = noDate ? Json(nullptr) : Json("2026-02-16");
            // Only 9005 carries a value here; the other projects have null, so both cases occur.
            r["project_sub"] = id == u"9005" ? Json("2") : Json(nullptr);
            r["images"] = stagePictures(s.id, base);
            r["group"] = Json{{"id", "g-9000"}, {"name", "Industri Manufaktur"}, {"desc", nullptr}};
            r["capacity"] = "425.60";
            r["storage_capacity"] = "215";
            r["contract_no"] = "KTR/2026/02/" + std::string(s.id);
            r["total_final"] = "125000000.00";
        }
        return r;
    }
    // An unknown id gives a JSON null rather than an error, so callers have to check before
    // reading fields.
    return nullptr;
}

}  // namespace stage_panel_samples
