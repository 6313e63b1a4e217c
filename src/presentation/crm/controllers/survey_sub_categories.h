#pragma once
// The ten fixed sub-categories under which every survey picture of a building is filed, with the
// rules that follow from them: the split of a building's pictures into one list per
// sub-category, the five category completion values by stage and the building progress. The
// survey pages of leads, field jobs, bids and projects all use this one table.
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cmath>
#include <cstddef>

namespace crmsurvey {

struct SubCategory {
    QStringView category;
    QStringView categorySub;
    // The surveyor's instruction shown beside the sub-category's card.
    QStringView description;
};

inline constexpr std::size_t kSubCategoryCount = 10;

// Stored and compared exactly as written (case-sensitive); the order is that of the building
// page's cards and of the category pages' checklists.
inline constexpr std::array<SubCategory, kSubCategoryCount> surveySubCategories{{
    {u"Outside", u"Lokasi Pemasangan PV & Akses Jalan",
     u"Foto semua objek penting pendukung (seperti lapangan, bangunan, akses jalan, perkiraan lokasi pemasangan PV, dll)"},
    {u"Outside", u"Sketsa Lokasi", u"Foto pengukuran lapangan / perkiraan luas area dan gambar sket denah"},
    {u"Outside", u"Detail Atap & Konstruksi",
     u"Foto, ukur, dan periksa konstruksi support atap seperti tipe atap, tinggi atap, dan tinggi gelombang atap (genteng)"},
    {u"Outside", u"Lokasi PV & Material Loading", u"Penentuan perkiraan lokasi PV Loading dan jalur pemasangan PV"},
    {u"Inside", u"Struktur rangka atap", u"Periksa jenis struktur rangka yang digunakan dan jarak kolom"},
    {u"Electrical", u"Metode instalasi listrik antar bangunan",
     u"Periksa tipe kabel, instalasi udara, permukaan atau dalam tanah"},
    {u"Electrical", u"Diameter kabel untuk klem meter (CT)", u"Foto pengukuran diameter kabel untuk klem meter (CT)"},
    {u"Electrical", u"Estimasi kabel power dari panel utama ke panel PLTS",
     u"Tentukan perkiraan panjang kabel power dari panel utama ke panel PLTS"},
    {u"Electrical", u"Lokasi panel PLTS, Inverter & energy meter",
     u"Perkiraan lokasi pemasangan panel listrik & inverter serta penentuan lokasi pemasangan energy meter"},
    {u"Electrical", u"Lokasi penyambungan ke panel utama", u"Penentuan jalur kabel dan jarak kabel (PLTS-Inverter-Panel)"},
}};

// The pictures of each sub-category, in the table's order, each list in the pictures' order; a
// picture whose pair is not in the table belongs to no list.
template <class Picture>
std::array<QList<Picture>, kSubCategoryCount> splitPictures(const QList<Picture>& pictures) {
    std::array<QList<Picture>, kSubCategoryCount> lists;
    for (const Picture& p : pictures) {
        if (!p.category || !p.categorySub) continue;
        for (std::size_t i = 0; i < kSubCategoryCount; ++i) {
            if (*p.category == surveySubCategories[i].category && *p.categorySub == surveySubCategories[i].categorySub) {
                lists[i].append(p);
                break;
            }
        }
    }
    return lists;
}

// The three picture categories' completion, 0 to 100.
struct PictureValues {
    double outside = 0;
    double inside = 0;
    double electrical = 0;
};

// "Draft" gives 0, "Survey" a share per filled sub-category (25 per "Outside" list, 100 for the
// "Inside" one, 20 per "Electrical" list), any later stage 100.
inline PictureValues pictureValues(QStringView stage, const std::array<bool, kSubCategoryCount>& filled) {
    if (stage == u"Draft") return {};
    if (stage != u"Survey") return {100, 100, 100};
    PictureValues v;
    for (std::size_t i = 0; i < 4; ++i) v.outside += filled[i] ? 25 : 0;
    v.inside = filled[4] ? 100 : 0;
    for (std::size_t i = 5; i < kSubCategoryCount; ++i) v.electrical += filled[i] ? 20 : 0;
    return v;
}

// The "Others" and calculation value: 0 in "Draft", in "Survey" 100 when there is something,
// 100 in any later stage.
inline double presenceValue(QStringView stage, bool present) {
    if (stage == u"Draft") return 0;
    if (stage == u"Survey") return present ? 100 : 0;
    return 100;
}

// The building progress sent to the server: the mean of the five values as whole digits.
inline QString progressText(double outside, double inside, double electrical, double others, double calculation) {
    const double mean = (outside + inside + electrical + others + calculation) / 5;
    return QString::number(static_cast<long long>(std::llround(mean)));
}

}  // namespace crmsurvey
