// The energy-data side of the demo: user verification, customer and project references, a
// sunny day's 5-minute series and a month's daily series per site, totals, spreadsheet exports
// and the live power websocket. The sites are the demo's approved projects and one of each
// customer's own; each belongs to one customer.
#include "demo_billing.h"
#include "demo_data.h"
#include "fake_backend.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

using qb::Json;

namespace {

// `company` and `siteName` are matched exactly, including case: the first against the company a
// call names, the second against the approved projects' names to find their owner. `capacity`
// scales all the energy figures of the site and acts as a size in kW.
struct DemoCustomer {
    const char* company;
    const char* siteName;
    double capacity;
    double harvestRatio;
};

// A dozen customers; the client account's company is the first. Two of them own the demo's
// approved projects, and their site names are those projects' names.
const DemoCustomer kDemoCustomers[] = {
    {"surya abadi", "Gudang Cikarang", 120.5, 1.18},    {"mitra tani sejahtera", "Pabrik Karawang", 250.0, 1.24},
    {"hotel nusa indah", "Hotel Nusa Dua", 88.2, 1.09}, {"koperasi bina usaha", "Kantor Yogyakarta", 45.0, 1.12},
    {"sinar laut", "Cold Storage Muara Baru", 310.4, 1.21}, {"griya asri", "Perumahan Sentul", 64.8, 1.05},
    {"pt kencana textile", "PT Kencana Textile", 215.0, 1.27}, {"rumah sakit harapan", "RS Harapan Bogor", 150.0, 1.15},
    {"sekolah tunas bangsa", "Kampus Depok", 72.5, 1.02}, {"toko makmur", "Ruko Bekasi", 18.9, 0.98},
    {"villa ubud lestari", "Villa Ubud Hijau", 48.0, 1.19},    {"logistik prima", "Gudang Surabaya", 402.3, 1.23},
};

// One monitored site: its name (the charts' `site_name`), its project id and its owner.
struct DemoSite {
    QString name;
    // Left empty while the list is being built and set by demoSites() at the end, since it depends
    // on the site's final position.
    QString projectId;
    double capacity = 0;
    double harvestRatio = 0;
    int owner = -1;  // index of kDemoCustomers; -1: a project of no customer
    // Its project row's dot and its live frames' status say the same.
    bool online = true;
};

// The demo's approved projects first, then every customer's own site: each site belongs to one
// customer at most, whose reference names it and counts its capacity.
const QList<DemoSite>& demoSites() {
    // Built on the first call and kept for the whole run. The position in this list is the site
    // number that the functions below pass around, so it must not change afterwards.
    static const QList<DemoSite> sites = [] {
        QList<DemoSite> out;
        const auto ownerOf = [](const QString& name) {
            for (int c = 0; c < int(std::size(kDemoCustomers)); ++c)
                if (name == QLatin1String(kDemoCustomers[c].siteName)) return c;
            return -1;
        };
        for (const QString& name : demoEnergySites()) {
            const int owner = ownerOf(name);
            // A project without an owner gets a stand-alone size of 48 and a ratio of 1.1.
            out.append({name, {}, owner >= 0 ? kDemoCustomers[owner].capacity : 48.0,
                        owner >= 0 ? kDemoCustomers[owner].harvestRatio : 1.1, owner});
        }
        for (int c = 0; c < int(std::size(kDemoCustomers)); ++c) {
            const QString name = QLatin1String(kDemoCustomers[c].siteName);
            // A customer whose site is already in the list as an approved project is skipped; a
            // second entry would count its capacity twice.
            if (std::any_of(out.cbegin(), out.cend(), [&](const DemoSite& s) { return s.name == name; })) continue;
            out.append({name, {}, kDemoCustomers[c].capacity, kDemoCustomers[c].harvestRatio, c});
        }
        for (qsizetype i = 0; i < out.size(); ++i) {
            // The number is 12 plus 7 per position, padded to four digits: PV0012A, PV0019A,
            // PV0026A and so on. Reordering the sites renumbers them.
            out[i].projectId = QStringLiteral("PV%1A").arg(12 + int(i) * 7, 4, 10, QLatin1Char('0'));
            // Every third site is offline, starting with position 2.
            out[i].online = i % 3 != 2;
        }
        return out;
    }();
    return sites;
}

// Takes the part before the demo domain: "client" gives the first customer's company, a staff name
// gives the staff's company. Another domain or an unknown name gives an empty string, which
// verify_user answers as "User not found".
QString demoEnergyCompanyOf(const QString& email) {
    const QString suffix = QStringLiteral("@demo.quorbit.test");
    if (!email.endsWith(suffix)) return {};
    const QString slug = email.chopped(suffix.size());
    if (slug == u"client") return QString::fromLatin1(kDemoCustomers[0].company);
    static const QStringList staff{"administrator", "finance", "sales", "sales-veltaro", "engineer-veltaro"};
    return staff.contains(slug) ? QStringLiteral("veltaro") : QString();
}

// The sites of a company (the staff's company sees them all), by index of demoSites().
QList<int> demoSitesOf(const QString& company) {
    QList<int> out;
    const QList<DemoSite>& sites = demoSites();
    for (int i = 0; i < int(sites.size()); ++i) {
        const int owner = sites[i].owner;
        // A project without an owner is listed for the staff's company only. An unknown company
        // matches nothing and gets an empty list.
        if (company == u"veltaro" || (owner >= 0 && company == QLatin1String(kDemoCustomers[owner].company))) out << i;
    }
    return out;
}

// Exact, case-sensitive match. Callers have to test for -1 before they use the result as a site.
int demoSiteIndex(const QString& site) {
    const QList<DemoSite>& sites = demoSites();
    for (int i = 0; i < int(sites.size()); ++i)
        if (sites[i].name == site) return i;
    return -1;
}

// Three decimals, halves away from zero: 1.23456 becomes 1.235.
double demoRound(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

// One point of a sunny day at minute `m`: harvest, consumption, in kWh per 5 minutes.
struct DemoPoint {
    double harvest;
    double use;
};

// A pure function of its arguments, so the charts, totals and exports agree on a site's energy.
// For a size of 120 at noon (minute 720) the sun factor is 1 and the harvest 120 / 12 x 0.8 = 8
// kWh times the weather; use is 10 x 0.55, give or take 0.5.
DemoPoint demoPointAt(int site, int minute, double weather) {
    // value() returns a default site for a number outside the list, whose capacity of 0 makes both
    // figures 0.
    const double size = demoSites().value(site).capacity;
    const double hour = minute / 60.0;
    // Half a sine wave from 06:00 to 18:00 with its peak at noon; outside these hours the sine
    // would be negative, hence the explicit 0.
    const double sun = hour > 6.0 && hour < 18.0 ? std::sin(std::numbers::pi * (hour - 6.0) / 12.0) : 0.0;
    // The division by 12 turns an hour's energy into that of five minutes.
    const double harvest = size * sun * weather / 12.0 * 0.8;
    const double office = hour > 8.0 && hour < 17.0 ? 0.55 : 0.2;
    // The ripple of 0.05 is shifted by the site number so that sites do not move in step. It stays
    // below the 0.2 base load, so use is never negative.
    const double use = size / 12.0 * (office + 0.05 * std::sin(minute * 0.3 + site));
    return {demoRound(harvest), demoRound(use)};
}

// Between 0.5 and 1.0, from the day of the month and the site alone. Nothing is random: asking
// again for the same day gives the same curve.
double demoWeather(const QDate& day, int site) {
    return 0.75 + 0.25 * std::sin(day.day() * 0.9 + site);
}

// The points of a period: a day's 288 five-minute points, or a month's daily sums.
struct DemoSeries {
    // Parallel lists: labels[i] belongs to points[i], and the reply builders rely on equal
    // lengths.
    QStringList labels;
    QList<DemoPoint> points;
};

// `day` may be any day of the wanted month when `month` is set. Days to come keep their labels
// with zero values, so a chart still spans the whole period; today counts as a full day.
DemoSeries demoSeries(int site, const QDate& day, bool month) {
    DemoSeries s;
    // Days still to come have no energy yet.
    const QDate today = QDate::currentDate();
    if (!month) {
        const double weather = demoWeather(day, site);
        for (int m = 0; m < 24 * 60; m += 5) {
            s.labels << QTime(m / 60, m % 60).toString("HH:mm");
            s.points << (day > today ? DemoPoint{0, 0} : demoPointAt(site, m, weather));
        }
        return s;
    }
    const QDate first(day.year(), day.month(), 1);
    for (int d = 0; d < first.daysInMonth(); ++d) {
        const QDate at = first.addDays(d);
        const double weather = demoWeather(at, site);
        DemoPoint sum{0, 0};
        // The date test sits in the loop condition, so a day after today runs no pass and its sum
        // stays 0.
        for (int m = 0; at <= today && m < 24 * 60; m += 5) {
            const DemoPoint p = demoPointAt(site, m, weather);
            sum.harvest += p.harvest;
            sum.use += p.use;
        }
        s.labels << at.toString("yyyy-MM-dd");
        // Sums the same rounded points as the day view, so a day's bar in the month equals that
        // day's total.
        s.points << DemoPoint{demoRound(sum.harvest), demoRound(sum.use)};
    }
    return s;
}

// "dd/MMMM/yyyy" or "01/MMMM/yyyy" as the client sends them.
QDate demoPeriodDay(const QString& text) {
    // The English locale is fixed because the month arrives as an English name, whatever the
    // machine's language. Text that does not fit gives an invalid date, which callers check.
    return QLocale(QLocale::English).toDate(text, QStringLiteral("dd/MMMM/yyyy"));
}

// Answers the period calls when the site is unknown or the date cannot be read.
ScriptedReply demoNoData() {
    return ScriptedReply::json(Json{{"success", false}, {"message", {{"text", "Data not found"}}}, {"data", nullptr}});
}

ScriptedReply demoHarvestReply(int site, const QDate& day) {
    const DemoSeries s = demoSeries(site, day, false);
    Json chart = Json::array();
    double sum = 0;
    for (qsizetype i = 0; i < s.points.size(); ++i) {
        // Adds up already rounded points; the total is rounded once more below to drop the
        // floating-point residue.
        sum += s.points[i].harvest;
        chart.push_back({{"dateTime", s.labels[i].toStdString()}, {"harvestRatio", 0.0}, {"dataKwh", s.points[i].harvest}});
    }
    return ScriptedReply::json(Json{
        {"success", true}, {"data", {{"header", {{"harvest_ratio", 3.9}, {"sum_harvest", demoRound(sum)}}}, {"chart", chart}}}});
}

// Splits each point into what the sun covered and what had to be imported. With a harvest of 8 and
// a use of 5.5, sun is 5.5, import 0, and 30% of the 2.5 left over, 0.75, goes to the store. In a
// month the points are daily sums, so the split is made on whole days.
ScriptedReply demoSourceEnjoyReply(int site, const QDate& day, bool month) {
    const DemoSeries s = demoSeries(site, day, month);
    Json enjoy = Json::array(), source = Json::array();
    double sumUse = 0, sumImport = 0, sumSun = 0, sumStore = 0;
    for (qsizetype i = 0; i < s.points.size(); ++i) {
        const auto& p = s.points[i];
        const double sun = std::min(p.harvest, p.use);
        const double import = demoRound(p.use - sun);
        sumUse += p.use;
        sumImport += import;
        sumSun += sun;
        // The remaining 70% of the surplus is what demoExcessReply() reports; change the two
        // shares together.
        sumStore += demoRound((p.harvest - sun) * 0.3);
        enjoy.push_back({{"dateTime", s.labels[i].toStdString()}, {"energyMeterKwh", p.use}});
        source.push_back({{"dateTime", s.labels[i].toStdString()}, {"importKwh", import}, {"sunDirect", demoRound(sun)}});
    }
    // The doubled braces matter: the JSON library makes an object from a list of name and value
    // pairs, so a lone pair inside single braces would become an array.
    return ScriptedReply::json(Json{
        {"success", true},
        {"message", {{"text", "Source and enjoy"}}},
        {"data",
         {{"header", {{"sumEnjoy", demoRound(sumUse)}}},
          {"chartEnjoy", enjoy},
          {"headerSource", {{"import", demoRound(sumImport)}, {"sunDirect", demoRound(sumSun)}, {"genset", 0.0}, {"store", demoRound(sumStore)}}},
          {"chartSource", source}}}});
}

ScriptedReply demoExcessReply(int site, const QDate& day, bool month) {
    const DemoSeries s = demoSeries(site, day, month);
    Json chart = Json::array();
    double sum = 0;
    for (qsizetype i = 0; i < s.points.size(); ++i) {
        // Floored at 0, so a point that used more than it harvested adds nothing. A harvest of 8
        // against a use of 5.5 gives 2.5 x 0.7 = 1.75.
        const double excess = demoRound(std::max(0.0, s.points[i].harvest - s.points[i].use) * 0.7);
        sum += excess;
        chart.push_back({{"dateTime", s.labels[i].toStdString()}, {"excessKwh", excess}});
    }
    return ScriptedReply::json(Json{{"success", true},
                                    {"message", {{"text", "Excess"}}},
                                    {"data", {{"header", {{"sumExcess", demoRound(sum)}}}, {"chartExcess", chart}}}});
}

// `harvest` is the sum of the requested period, so "todayHarvestEnergy" and "savingToday" hold the
// month's figures when the month route calls this.
ScriptedReply demoDetailsReply(int site, const QDate& day, bool month) {
    const DemoSeries s = demoSeries(site, day, month);
    double harvest = 0;
    for (const auto& p : s.points) harvest += p.harvest;
    const double price = 1444.7;
    const double capacity = demoSites().value(site).capacity;
    // Whether the site number is even or odd picks both the activation date and the factor of the
    // total, so the older date has the larger total. A capacity of 100 gives 100 x 1350 x 3.4 =
    // 459000 kWh at an even number and 297000 at an odd one.
    return ScriptedReply::json(Json{{"success", true},
                                    {"data",
                                     {{"capacity", capacity},
                                      {"activeSince", site % 2 == 0 ? "05/03/2021" : "01/09/2022"},
                                      {"todayHarvestEnergy", demoRound(harvest)},
                                      {"totalHarvestEnergy", demoRound(capacity * 1350.0 * (site % 2 == 0 ? 3.4 : 2.2))},
                                      {"plnPrice", price},
                                      {"savingToday", std::round(harvest * price)},
                                      {"savingSinceSystemActivation", std::round(capacity * 1350.0 * 2.5 * price)}}}});
}

// The site of a chart call, or -1.
int demoSiteOf(const RecordedRequest& r) {
    return demoSiteIndex(r.queryValue("site_name"));
}

// A small spreadsheet: an uncompressed zip of the few parts a workbook needs.
quint32 demoCrc32(const QByteArray& bytes) {
    // The CRC-32 that zip files use, bit by bit without a table: it starts from all ones and is
    // inverted at the end.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // The cast keeps a byte above 127 from being sign-extended, which would flip the upper 24
        // bits too.
        crc ^= quint8(c);
        // 0 minus the low bit is either all ones or 0, so the polynomial is applied only when the
        // bit shifted out was set.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Low byte first, as zip requires on every machine: 0x1234 is written as 34 12.
void demoPut16(QByteArray& out, quint16 v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}

void demoPut32(QByteArray& out, quint32 v) {
    demoPut16(out, quint16(v & 0xFFFF));
    demoPut16(out, quint16(v >> 16));
}

// Layout: a header and the data for each file, then the central directory with a second header for
// each, then the end record. The directory is collected on the side while the files are written,
// because it has to follow them all. Sizes and offsets are 32-bit and the file count 16-bit, which
// is ample for a demo workbook.
QByteArray demoZip(const QList<QPair<QByteArray, QByteArray>>& files) {
    QByteArray out, directory;
    for (const auto& file : files) {
        const QByteArray& name = file.first;
        const QByteArray& data = file.second;
        const quint32 crc = demoCrc32(data);
        // Taken before the local header is appended, as the directory has to point at that header
        // and not at the data.
        const quint32 offset = quint32(out.size());
        // Both headers share their fields from the "version needed" entry up to the extra-field
        // length; the central one has an additional version in front and more fields behind.
        auto header = [&](QByteArray& h, bool central) {
            demoPut32(h, central ? 0x02014b50 : 0x04034b50);
            if (central) demoPut16(h, 20);
            demoPut16(h, 20);
            demoPut16(h, 0);
            demoPut16(h, 0);  // stored
            demoPut16(h, 0);
            // The smallest valid date in the zip format, where month and day count from 1; a plain
            // 0 would be no valid date.
            demoPut16(h, 0x21);
            demoPut32(h, crc);
            // Compressed and uncompressed size, equal because the data is stored as it is.
            demoPut32(h, quint32(data.size()));
            demoPut32(h, quint32(data.size()));
            demoPut16(h, quint16(name.size()));
            demoPut16(h, 0);
            if (central) {
                // Comment length, disk number and internal attributes, followed by the external
                // attributes and the offset of the local header.
                demoPut16(h, 0);
                demoPut16(h, 0);
                demoPut16(h, 0);
                demoPut32(h, 0);
                demoPut32(h, offset);
            }
            h += name;
        };
        header(out, false);
        out += data;
        header(directory, true);
    }
    // Read before the directory is appended, since the end record needs the position where it
    // starts.
    const quint32 start = quint32(out.size());
    out += directory;
    demoPut32(out, 0x06054b50);
    demoPut16(out, 0);
    demoPut16(out, 0);
    // The entry count appears twice, for this disk and for the whole archive, which are the same
    // in a single-part file.
    demoPut16(out, quint16(files.size()));
    demoPut16(out, quint16(files.size()));
    demoPut32(out, quint32(directory.size()));
    demoPut32(out, start);
    demoPut16(out, 0);
    return out;
}

QByteArray demoXmlText(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

// Builds a workbook with one sheet. The text cells are inline strings, so no shared-strings part
// is needed, and cells carry no reference, so their order in the row decides the column.
QByteArray demoWorkbook(const QList<QStringList>& rows) {
    QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    for (qsizetype r = 0; r < rows.size(); ++r) {
        sheet += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (const QString& cell : rows[r]) {
            bool number = false;
            cell.toDouble(&number);
            // The first row is always text. Below it, whatever parses as a number becomes a
            // numeric cell; labels such as "08:00" do not parse and stay text.
            if (number && r > 0) sheet += "<c><v>" + demoXmlText(cell) + "</v></c>";
            else sheet += "<c t=\"inlineStr\"><is><t>" + demoXmlText(cell) + "</t></is></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    // The parts find each other by name: the root relationship leads to the workbook, whose rId1
    // leads to the sheet. Moving a part means changing its relationship target and its entry in
    // the content types as well.
    return demoZip({
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
         R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)"},
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="System Data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml", sheet},
    });
}

ScriptedReply demoExport(const QStringList& sites, const QDate& day, bool month, const QString& fileName) {
    QList<QStringList> rows{{"Site", month ? "Day" : "Time", "Harvest (kWh)", "Enjoy (kWh)"}};
    for (const QString& site : sites) {
        const int at = demoSiteIndex(site);
        // Unknown names are skipped, so a request without a known site still gets a workbook, with
        // the heading row alone.
        if (at < 0) continue;
        // A day is thinned to one point in twelve, 288 / 12 = 24 rows from 00:00 to 23:00; a month
        // writes all its days.
        const DemoSeries s = demoSeries(at, day, month);
        for (qsizetype i = 0; i < s.points.size(); i += month ? 1 : 12)
            rows << QStringList{site, s.labels[i], QString::number(s.points[i].harvest), QString::number(s.points[i].use)};
    }
    ScriptedReply reply;
    reply.body = demoWorkbook(rows);
    reply.contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    reply.headers = {{"content-disposition", "attachment; filename=" + fileName.toUtf8()}};
    return reply;
}

// A fresh live frame of site `id` (the socket path's last segment).
Json demoPowerFrame(const QString& id, int tick) {
    // The clock is fixed at UTC+7, so the live curve follows the sites' day wherever the demo
    // runs.
    const QDateTime now = QDateTime::currentDateTimeUtc().toOffsetFromUtc(7 * 3600);
    const int minute = now.time().hour() * 60 + now.time().minute();
    // Moves the power by up to 4% from frame to frame, so that the display visibly changes.
    const double wave = 1.0 + 0.04 * std::sin(tick * 0.7);
    // An id that matches no site gets the figures of site 0, while the frame still carries the id
    // that was asked for.
    int site = 0;
    for (int i = 0; i < int(demoSites().size()); ++i)
        if (demoSites()[i].projectId.compare(id, Qt::CaseInsensitive) == 0) site = i;
    const double capacity = demoSites().value(site).capacity;
    const DemoPoint p = demoPointAt(site, minute, 0.95);
    // Five-minute energy times 12 gives power: for a size of 120 at noon, 7.6 kWh becomes 91.2 kW
    // before the wave.
    const double pvKw = demoRound(p.harvest * 12.0 * wave);
    const double gridKw = demoRound(std::max(0.0, pvKw - p.use * 12.0));
    // Values are sent as text with two decimals, next to their unit.
    auto reading = [](double v, const char* unit) { return Json{{"value", QString::number(v, 'f', 2).toStdString()}, {"unit", unit}}; };
    // The voltage swings by up to 0.8 V, out of step between phases because the nominal voltage is
    // part of the angle; the current steps through 0, 0.1 and 0.2 A extra.
    auto phase = [&](double volts) {
        return Json{{"voltage", reading(volts + 0.8 * std::sin(tick + volts), "V")}, {"current", reading(gridKw * 1.4 + 0.1 * (tick % 3), "A")}};
    };
    return Json{{"project_id", id.toStdString()},
                {"project_name", id.toStdString()},
                {"capacity", capacity},
                {"status", {{"inverter", "1"}, {"online", demoSites().value(site).online ? 1 : 0}}},
                {"ts", now.toString(Qt::ISODate).toStdString()},
                {"grid", {{"power", reading(gridKw, "kW")}, {"U", phase(229.0)}, {"V", phase(230.5)}, {"W", phase(231.2)}}},
                {"daily", reading(demoRound(p.harvest * minute / 10.0), "kWh")},
                {"pv_input_total_power", reading(pvKw, "kW")},
                {"on_grid_active_power", reading(demoRound(pvKw * 0.97), "kW")},
                {"pv", {{"voltage", reading(612.0 * wave, "V")}, {"current", reading(pvKw * 1000.0 / 612.0, "A")}, {"power", reading(pvKw, "kW")}}}};
}

}  // namespace

// The staff's company gets all the customers, a customer only itself, and an unknown company an
// empty array. `capacity` is that of the customer's own site.
Json demoCustomerReferences(const QString& company) {
    Json refs = Json::array();
    for (const auto& c : kDemoCustomers) {
        if (company != u"veltaro" && company != QLatin1String(c.company)) continue;
        refs.push_back({{"company", c.company}, {"siteName", c.siteName}, {"capacity", c.capacity},
                        {"harvestRatio", c.harvestRatio}, {"sites", qMax(1, int(demoSitesOf(QLatin1String(c.company)).size()))}});
    }
    return refs;
}

// Spreads the routes over two back ends: user verification and the enjoy, excess and monthly
// figures on `base`, the project list, daily harvest, report, exports and websocket on `live`. A
// client has to be pointed at both.
void installSystemDataDemo(FakeBackend& base, FakeBackend& live) {
    base.onHandler("POST", "/api/v1/verify_user", [](const RecordedRequest& r) {
        // The type checks come first because reading a field of a non-object, or a non-string as
        // text, would throw. Such a body leaves the mail empty and ends as "User not found".
        const QString mail = r.json.is_object() && r.json.value("email", Json()).is_string()
                                 ? QString::fromStdString(r.json["email"].get<std::string>())
                                 : QString();
        const QString company = demoEnergyCompanyOf(mail);
        if (company.isEmpty()) return ScriptedReply::json(Json{{"success", false}, {"message", "User not found"}, {"data", nullptr}});
        return ScriptedReply::json(
            Json{{"success", true}, {"message", "User verified"}, {"data", {{"email", mail.toStdString()}, {"company", company.toStdString()}}}});
    });
    live.onHandler("GET", "/api/v1/list-projects", [](const RecordedRequest& r) {
        const QString company = r.queryValue("company");
        Json rows = Json::array();
        for (const int at : demoSitesOf(company)) {
            const DemoSite& site = demoSites()[at];
            rows.push_back({{"project_id", site.projectId.toStdString()},
                            {"project_name", site.name.toStdString()},
                            {"display_name", (site.projectId + ": Main roof: " + site.name).toStdString()},
                            {"capacity", QString::number(site.capacity).toStdString()},
                            {"harvestRatio", site.harvestRatio},
                            {"online", site.online}});
        }
        return ScriptedReply::json(Json{{"success", true}, {"header", "Project references"}, {"data", rows}});
    });
    live.onHandler("GET", "/api/v1/chart/harvest/day", [](const RecordedRequest& r) {
        const int site = demoSiteOf(r);
        const QDate day = demoPeriodDay(r.queryValue("search_date"));
        return site < 0 || !day.isValid() ? ScriptedReply::json(Json{{"success", false}}) : demoHarvestReply(site, day);
    });
    live.onHandler("GET", "/api/v1/report/", [](const RecordedRequest& r) {
        const int site = demoSiteOf(r);
        return site < 0 ? ScriptedReply::json(Json{{"success", false}}) : demoDetailsReply(site, QDate::currentDate(), false);
    });
    // Makes a handler for a day or a month call: `month` picks the query parameter to read and is
    // passed on to `make`. Both are copied into the handler, which outlives this function. `make`
    // has to take a site, a date and the flag.
    const auto period = [](bool month, auto make) {
        return [month, make](const RecordedRequest& r) {
            const int site = demoSiteOf(r);
            const QDate day = demoPeriodDay(r.queryValue(month ? "search_month" : "search_date"));
            return site < 0 || !day.isValid() ? demoNoData() : make(site, day, month);
        };
    };
    base.onHandler("GET", "/api/v1/enjoy/single/day", period(false, demoSourceEnjoyReply));
    base.onHandler("GET", "/api/v1/enjoy/single/month", period(true, demoSourceEnjoyReply));
    base.onHandler("GET", "/api/v1/excess/single/day", period(false, demoExcessReply));
    base.onHandler("GET", "/api/v1/excess/single/month", period(true, demoExcessReply));
    base.onHandler("GET", "/api/v1/single/month", period(true, demoDetailsReply));
    live.onHandler("GET", "/api/export/day", [](const RecordedRequest& r) {
        // The exports expect an ISO date, unlike the chart calls with their English month names,
        // and answer a bad one with status 422.
        const QDate day = QDate::fromString(r.queryValue("search_date"), "yyyy-MM-dd");
        if (!day.isValid()) return ScriptedReply::json(Json{{"success", false}}, 422);
        return demoExport(r.queryValue("data").split(','), day, false, "system-data-" + day.toString("yyyy-MM-dd") + ".xlsx");
    });
    live.onHandler("GET", "/api/export/month", [](const RecordedRequest& r) {
        // Month name and year come as two parameters and are joined before parsing; with no day in
        // the format, the result is the first of the month.
        const QDate day = QLocale(QLocale::English).toDate(r.queryValue("month") + " " + r.queryValue("year"), "MMMM yyyy");
        if (!day.isValid()) return ScriptedReply::json(Json{{"success", false}}, 422);
        return demoExport(r.queryValue("data").split(','), day, true, "system-data-" + day.toString("yyyy-MM") + ".xlsx");
    });
    // Every open socket gets a fresh frame every 2 s, the first at once.
    QObject::connect(&live, &FakeBackend::webSocketConnected, &live, [](QWebSocket* socket, const QString& path) {
        // The site id may arrive percent-encoded in the socket's path, so it is decoded before it
        // is compared.
        const QString id = QUrl::fromPercentEncoding(path.section(u'/', -1).toUtf8());
        // The socket owns the timer, so closing and deleting the socket also ends its frames.
        auto* timer = new QTimer(socket);
        // Shared because connect() copies `push`: the direct call below sends frame 0 and the
        // timer's copy carries on with 1 instead of starting over.
        auto tick = std::make_shared<int>(0);
        const auto push = [socket, id, tick] {
            socket->sendTextMessage(QString::fromStdString(demoPowerFrame(id, (*tick)++).dump()));
        };
        QObject::connect(timer, &QTimer::timeout, socket, push);
        timer->start(2000);
        push();
    });
}
