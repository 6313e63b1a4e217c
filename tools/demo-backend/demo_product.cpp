/*
 * Answers product, cart and quotation requests from one in-memory `ProductState` that the handlers
 * share. Each handler first calls `ensure`, which builds the sample data on the first request,
 * when the server's address is known. It then finds rows by their text id, reads or changes them,
 * and replies with JSON carrying a status and a message. Pictures and PDFs are drawn on request
 * from the current rows, unless a file was uploaded under that path. Cart lines sit in one flat
 * list, told apart by their owner, and a cart gets its first lines when it is first listed or
 * added to.
 */
#include "demo_data.h"
#include "fake_backend.h"
#include "platform/money.h"
#include "sample/product_sample.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QSet>
#include <QUrl>

#include <memory>

// The catalogue (main categories, sub categories, a few hundred items with pictures and PDF data
// sheets the demo draws itself), carts per signed-in user and per lead, and quotations with a
// document. Stores, updates and deletes change what the lists show until the demo stops.
namespace {

using qb::Json;

std::string productStr(const QString& t) { return t.toStdString(); }
// Reads a text field leniently: a missing key, a number, a null or a value that is no object at
// all gives an empty string instead of an exception. Ids and amounts therefore have to be stored
// as JSON strings, or the lookups and sums here will not see them.
QString q(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}
// The fraction is six literal zeros, so two changes within the same second carry the same stamp.
QString nowText() { return QDateTime::currentDateTimeUtc().toString("yyyy-MM-ddTHH:mm:ss.000000Z"); }

Json ok(const char* message) { return Json{{"status", true}, {"message", message}}; }
// The refusal shows twice, as `status: false` in the body and as the HTTP code, which is 422
// unless the caller passes another.
ScriptedReply productRefused(const char* message, int status = 422) {
    return ScriptedReply::json(Json{{"status", false}, {"message", message}}, status);
}
ScriptedReply notFound() { return productRefused("Data not found", 404); }

ScriptedReply productFileReply(QByteArray body, const QByteArray& type) {
    ScriptedReply r;
    r.body = std::move(body);
    r.contentType = type;
    return r;
}

// A cart has no object of its own: it is the set of lines with the same `owner`, and `line` is the
// row as the cart index returns it.
struct CartLine {
    QString owner;  // the bearer of an own cart, or "lead:<id>"
    Json line;
};

// Lives as long as the handlers that hold it. Rows are kept as JSON in the shape the lists return,
// so a changed field shows in the next reply without any conversion.
struct ProductState {
    bool ready = false;
    QString base;
    QList<Json> categories, subs, items, quotations;
    QList<CartLine> cart;
    QSet<QString> seededCarts;
    QHash<QString, QByteArray> uploads;  // path -> bytes of an uploaded picture or data sheet
    int nextId = 5001;

    // Runs once; later calls return at once and ignore their argument, so `base` keeps the address
    // of the first request. The order inside matters: the price factors need `subs` and `items`,
    // and the quotations copy items whose factor and long name are already set.
    void ensure(const QString& baseUrl) {
        if (ready) return;
        ready = true;
        base = baseUrl;
        categories = sample::productCategories();
        subs = sample::productSubCategories();
        items = sample::productItems(base);
        // One awkward item: a name much longer than the cards and rows that show it.
        items[4]["name"] = "Panel Surya Mono 440 Wp Half-Cut Bifacial Dual Glass Seri Premium Garansi 30 Tahun";
        // The item administration shows `price` as the price factor, a percentage of the sub
        // category's unit price x conversion; the shared sample holds a unit price there.
        for (Json& item : items) {
            // An item whose sub category is not found, or whose numbers do not parse, keeps the
            // price the sample gave it.
            const Json* sub = find(subs, q(item, "product_category_sub_id"));
            const auto unit = sub ? qb::wholeAmount(q(*sub, "price")) : std::nullopt;
            const auto conversion = qb::wholeAmount(q(item, "conversion"));
            const auto amount = qb::wholeAmount(q(item, "price_amount"));
            const auto full = unit && conversion ? qb::checkedProduct(*unit, *conversion) : std::nullopt;
            // Turns the item's amount into a percentage of unit price x conversion, rounding to
            // the nearest whole by adding half the divisor first. With `full` 3 and an amount of 2
            // this is (200 + 1) / 3 = 67, stored as "67.00". The check for `full` above zero
            // prevents a division by zero.
            if (full && *full > 0 && amount) item["price"] = std::to_string((*amount * 100 + *full / 2) / *full) + ".00";
        }
        const char* subjects[] = {"Atap Villa Canggu", "Gudang Sidoarjo", "Rumah Ibu Sari, Depok", "Kantor Cabang Makassar",
                                  "Kos-kosan Yogyakarta", "Ruko Medan Johor", "Sekolah Dasar Bantul"};
        // Makes "q-1" to "q-7", three to a month. The last, i = 6, has code "QUO/2026/03/0107", is
        // dated 2026-03-22 at 07:15 and takes items 186 and 246, so the sample must hold at least
        // 247 items. The third item's index wraps round the list size. The loop's limit must match
        // the number of subjects.
        for (int i = 0; i < 7; ++i) {
            const QString id = QString("q-%1").arg(i + 1);
            quotations << sample::quotation(id, QString("QUO/2026/0%1/%2").arg(1 + i / 3).arg(101 + i, 4, 10, QChar('0')),
                                            subjects[i], {{items[i * 31], Json("12")}, {items[i * 31 + 60], Json("1")},
                                                          {items[(i * 47 + 200) % items.size()], Json("4")}},
                                            QString("2026-0%1-%2T0%3:15:00.000000Z").arg(1 + i / 3).arg(10 + i * 2).arg(i + 1), base);
        }
    }

    // One counter serves new rows, cart lines, quotations and upload paths, so no number is handed
    // out twice in a run, whatever the prefix.
    QString newId(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(nextId++); }

    // Returns a pointer into the list itself, so writing through it changes the stored row. It
    // must not be kept across an insert or removal on the same list, which may move the rows. An
    // unknown id gives null, which callers turn into a refusal or a 404.
    Json* find(QList<Json>& rows, const QString& id) {
        for (auto& r : rows)
            if (q(r, "id") == id) return &r;
        return nullptr;
    }
    // True when at least one row went, which lets the delete handlers tell success from an unknown
    // id.
    bool remove(QList<Json>& rows, const QString& id) {
        return rows.removeIf([&](const Json& r) { return q(r, "id") == id; }) > 0;
    }

    // The first look at a cart finds a few lines in it.
    void seed(const QString& owner, const QString& type, const QString& projectId) {
        // Having been seeded is remembered apart from the lines, so a cart the user has emptied
        // stays empty instead of filling up again.
        if (seededCarts.contains(owner)) return;
        seededCarts.insert(owner);
        // The hash of the owner picks the items, so different carts usually start with different
        // lines while one owner's choice is repeatable. `shift` runs from 0 to 39; a shift of 25
        // picks items 25, 61, 115 and 223, and the highest index reachable is 233.
        const int shift = int(qHash(owner) % 40);
        const QList<QPair<int, const char*>> picks{{shift, "8"}, {54 + shift % 18, "1"}, {108 + shift % 18, "2"}, {216 + shift % 18, "20"}};
        // The user id is "u-" plus whatever follows the last dash of the owner: "token-admin"
        // gives "u-admin", while "lead:7", which has no dash, gives "u-lead:7".
        for (const auto& [index, qty] : picks)
            cart << CartLine{owner, sample::cartLine(newId("c-"), "u-" + owner.section('-', -1), type, projectId, items[index], qty)};
    }
};

// Names the cart of a request: the lead's, or the caller's own.
QString cartOwner(const RecordedRequest& r, const QString& type, const QString& leadId) {
    // A lead's cart depends on the lead id alone, so callers naming the same lead see the same
    // lines. Otherwise the first seven characters of the header, the length of "Bearer ", are cut
    // off and the rest is the owner. Without that header the owner is empty, and such callers
    // share one cart.
    if (type == "Lead") return "lead:" + leadId;
    return QString::fromLatin1(r.header("Authorization")).mid(7);
}

// A missing page, a word or a number below 1 becomes page 1, because `toInt` gives 0 for text it
// cannot read.
int pageOf(const RecordedRequest& r) { return qMax(1, r.queryValue("page").toInt()); }

// Paths start with a slash, so segment 0 is empty and counting starts at "api" = 1. In
// "/api/v1/product/item/12/show" the id is segment 5, in "/api/v1/cart/c-9/update" it is segment
// 4. The path is split before it is decoded, so an encoded slash stays inside the id.
QString idIn(const RecordedRequest& r, int segment) { return QUrl::fromPercentEncoding(r.path.section('/', segment, segment).toUtf8()); }

// An absent filter lets each row through; otherwise the text may stand anywhere in the field, in
// either case. A row without the field counts as empty and fails a non-empty filter.
bool matches(const Json& row, const char* key, const QString& text) {
    return text.isEmpty() || q(row, key).contains(text, Qt::CaseInsensitive);
}

// Categories with other names, such as ones added while the demo runs, and an empty name get dark
// grey.
QColor categoryColour(const QString& name) {
    if (name == "Harvest") return QColor(0x00B04F);
    if (name == "Convert") return QColor(0xFFC000);
    if (name == "Store") return QColor(0x01B0F1);
    if (name == "Enjoy") return QColor(0xD52A07);
    return QColor(0x3F3F3F);
}

// A product shot of sorts: the item's shape in its category's colour on a light background.
QByteArray picture(const QString& category, int variant) {
    // The shape depends on the category's name and the details on `variant`, so the same arguments
    // draw the same picture again and nothing has to be stored.
    QImage img(480, 360, QImage::Format_RGB32);
    img.fill(QColor(0xF4F5F7));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = categoryColour(category);
    p.setPen(QPen(c.darker(140), 4));
    if (category == "Harvest") {
        p.setBrush(QColor(0x1F3B66));
        p.drawRect(120, 40, 240, 280);
        p.setPen(QPen(QColor(0xC9D6E8), 2));
        for (int x = 1; x < 6; ++x) p.drawLine(120 + x * 40, 40, 120 + x * 40, 320);
        for (int y = 1; y < 10; ++y) p.drawLine(120, 40 + y * 28, 360, 40 + y * 28);
    } else if (category == "Store") {
        p.setBrush(c);
        p.drawRoundedRect(150, 60, 180, 250, 16, 16);
        p.setBrush(Qt::white);
        // One to four bars stacked upwards from y = 260; variant 7 gives 1 + 3 = 4, the topmost at
        // y = 125, still inside the body.
        for (int i = 0; i < 1 + variant % 4; ++i) p.drawRect(180, 260 - i * 45, 120, 30);
    } else {
        p.setBrush(c);
        p.drawRoundedRect(110, 70, 260, 220, 24, 24);
        p.setBrush(Qt::white);
        // `%` and `*` bind equally and run from left to right, so variant 7 gives 50 + 2 * 6 = 62.
        // The radius stays between 50 and 74, which fits the 220 high body.
        p.drawEllipse(QPoint(240, 180), 50 + variant % 5 * 6, 50 + variant % 5 * 6);
    }
    // Painting has to be finished before the image is read for encoding.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return png;
}

// A PDF text string is enclosed in parentheses, so these and the backslash need a backslash in
// front, or the string would end early: "Atap (A)" becomes "Atap \(A\)". Latin-1 gives one byte
// per character; characters outside it do not survive.
QByteArray pdfText(const QString& text) {
    QByteArray out;
    for (char ch : text.toLatin1()) {
        if (ch == '(' || ch == ')' || ch == '\\') out += '\\';
        out += ch;
    }
    return out;
}

// A one-page PDF of text lines, the first as a title.
QByteArray pdfDocument(const QStringList& lines) {
    // `value(0)` gives an empty title for an empty list instead of reading past its end.
    QByteArray content = "BT /F1 20 Tf 60 780 Td (" + pdfText(lines.value(0)) + ") Tj /F1 12 Tf";
    for (qsizetype i = 1; i < lines.size(); ++i) content += " 0 -" + QByteArray(i == 1 ? "36" : "20") + " Td (" + pdfText(lines[i]) + ") Tj";
    content += " ET";
    // The place in this list is the object's number, starting at 1, and references such as "4 0 R"
    // rely on it, so inserting or reordering means renumbering them. `/Length` counts the content
    // bytes without the line break before "endstream".
    QList<QByteArray> objects{"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                              "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents 4 0 R"
                              "/Resources<</Font<</F1 5 0 R>>>>>>",
                              "<</Length " + QByteArray::number(content.size()) + ">>stream\n" + content + "\nendstream",
                              "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, since the cross-reference table needs
        // the byte where it begins. The first is 9, the length of the header line.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj" + objects[i] + "endobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entries of this table must be exactly 20 bytes, hence the offset padded to ten digits and
    // the space before the line break: 9 becomes "0000000009 00000 n ". Entry 0 is the customary
    // free one, which is why the counts are the number of objects plus one.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets) pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer<</Size " + QByteArray::number(objects.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Text that is no whole amount is shown unchanged rather than as zero. The Indonesian locale
// groups with dots, so 1500000 reads "IDR 1.500.000".
QString rupiah(const QString& amount) {
    const auto v = qb::wholeAmount(amount);
    return v ? "IDR " + QLocale(QLocale::Indonesian).toString(*v) : amount;
}

// The handlers hold the state by shared pointer but the backend by plain pointer, so the backend
// must outlive any call to them. `baseUrl()` is asked during a request, not here, and ends in a
// slash, so the paths joined to it have none in front.
void installCatalogue(FakeBackend& backend, const std::shared_ptr<ProductState>& st) {
    const QString p = "/api/v1/product/";
    auto* b = &backend;

    backend.onHandler("GET", p + "category/index", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        QList<Json> rows;
        for (const auto& c : st->categories)
            if (matches(c, "name", r.queryValue("q_name"))) rows << c;
        return ScriptedReply::json(sample::productPage(rows, b->baseUrl() + "api/v1/product/category/index", pageOf(r), 10));
    });
    // Shared by store and update: a key that is absent or not a string leaves the row's value
    // alone. `initial` is worked out after the merge, so it follows a new name: "Harvest" gives
    // "HAR".
    auto categoryFromBody = [](const RecordedRequest& r, Json& row) {
        for (const char* key : {"name", "desc", "status"})
            if (r.json.contains(key) && r.json[key].is_string()) row[key] = r.json[key];
        row["initial"] = productStr(q(row, "name").left(3).toUpper());
        row["updated_at"] = productStr(nowText());
    };
    backend.onHandler("POST", p + "category/store", [st, b, categoryFromBody](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        // The trimmed name is compared without regard to case, so " harvest " is refused while
        // "Harvest" exists.
        const QString name = q(r.json, "name").trimmed();
        if (name.isEmpty()) return productRefused("The name field is required.");
        for (const auto& c : st->categories)
            if (q(c, "name").compare(name, Qt::CaseInsensitive) == 0) return productRefused("The name has already been taken.");
        Json row{{"id", productStr(st->newId(""))}, {"created_by", "Admin Quorbit"}, {"updated_by", "Admin Quorbit"}, {"created_at", productStr(nowText())}};
        categoryFromBody(r, row);
        st->categories << row;
        // The defaults for `desc` and `status` go into this reply; the row already stored does not
        // gain them.
        Json data{{"name", row["name"]}, {"desc", row.value("desc", Json(""))}, {"status", row.value("status", Json("Active"))},
                  {"initial", row["initial"]}, {"created_by", "Admin Quorbit"}, {"id", row["id"]},
                  {"updated_at", row["updated_at"]}, {"created_at", row["created_at"]}};
        return ScriptedReply::json(Json{{"status", true}, {"message", "Category stored"}, {"data", data}});
    });
    backend.onShape("PUT", p + "category/*/update", [st, b, categoryFromBody](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        Json* row = st->find(st->categories, idIn(r, 5));
        if (!row) return notFound();
        categoryFromBody(r, *row);
        return ScriptedReply::json(Json{{"status", true}, {"message", "Category updated"}, {"data", *row}});
    });
    backend.onShape("DELETE", p + "category/*/delete", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        const QString id = idIn(r, 5);
        // A category in use is refused, so its sub categories never lose their parent through this
        // call.
        for (const auto& sub : st->subs)
            if (q(sub, "product_category_id") == id) return productRefused("The category still has sub categories.");
        return st->remove(st->categories, id) ? ScriptedReply::json(ok("Category deleted")) : notFound();
    });

    backend.onHandler("GET", p + "sub_category/index", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        const QString category = r.queryValue("product_category_id");
        QList<Json> rows;
        // `sub` is a copy on purpose: the item count and the nested category belong to this reply
        // and are worked out afresh each time, so they follow later changes without touching the
        // stored row.
        for (Json sub : st->subs) {
            if (!category.isEmpty() && q(sub, "product_category_id") != category) continue;
            int count = 0;
            for (const auto& item : st->items) count += q(item, "product_category_sub_id") == q(sub, "id");
            sub["items_count"] = count;
            if (const Json* c = st->find(st->categories, q(sub, "product_category_id"))) sub["category"] = *c;
            rows << sub;
        }
        return ScriptedReply::json(sample::productPage(rows, b->baseUrl() + "api/v1/product/sub_category/index", pageOf(r), 10));
    });
    auto subFromBody = [](const RecordedRequest& r, Json& row) {
        for (const char* key : {"product_category_id", "name", "uoms", "price", "status"})
            if (r.json.contains(key) && r.json[key].is_string()) row[key] = r.json[key];
        row["updated_at"] = productStr(nowText());
    };
    backend.onHandler("POST", p + "sub_category/store", [st, b, subFromBody](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        if (q(r.json, "name").trimmed().isEmpty()) return productRefused("The name field is required.");
        // The parent is checked before an id is drawn or a row added, so a refused request leaves
        // the state as it was.
        if (!st->find(st->categories, q(r.json, "product_category_id"))) return productRefused("The selected category is invalid.");
        Json row{{"id", productStr(st->newId(""))}, {"created_by", "Admin Quorbit"}, {"updated_by", "Admin Quorbit"}, {"created_at", productStr(nowText())}};
        subFromBody(r, row);
        st->subs << row;
        return ScriptedReply::json(Json{{"status", true}, {"message", "Sub category stored"}, {"data", row}});
    });
    backend.onShape("PUT", p + "sub_category/*/update", [st, b, subFromBody](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        Json* row = st->find(st->subs, idIn(r, 5));
        if (!row) return notFound();
        subFromBody(r, *row);
        return ScriptedReply::json(Json{{"status", true}, {"message", "Sub category updated"}, {"data", *row}});
    });
    backend.onShape("DELETE", p + "sub_category/*/delete", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        return st->remove(st->subs, idIn(r, 5)) ? ScriptedReply::json(ok("Sub category deleted")) : notFound();
    });

    backend.onHandler("GET", p + "item/index", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        const QString sub = r.queryValue("product_category_sub_id");
        QList<Json> rows;
        for (const auto& item : st->items)
            if ((sub.isEmpty() || q(item, "product_category_sub_id") == sub) && matches(item, "name", r.queryValue("q_name")))
                rows << item;
        // A page size that is missing, unreadable or not above zero falls back to 10.
        const int perPage = r.queryValue("q_paging").toInt() > 0 ? r.queryValue("q_paging").toInt() : 10;
        return ScriptedReply::json(sample::productPage(rows, b->baseUrl() + "api/v1/product/item/index", pageOf(r), perPage));
    });
    backend.onShape("GET", p + "item/*/show", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        const Json* item = st->find(st->items, idIn(r, 5));
        if (!item) return notFound();
        return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}, {"data", sample::productDetail(*item)}});
    });
    // The item form's upload: texts, then the picture and the data sheet, kept for serving.
    auto itemFromUpload = [st](const RecordedRequest& r, Json& item) {
        for (const char* key : {"product_category_sub_id", "name", "conversion", "price", "status", "desc", "weight", "dimension"}) {
            // A null value keeps what the item has, while an empty text that is not null
            // overwrites it, so the test must not become `isEmpty`.
            const QString v = r.formValue(key);
            if (!v.isNull()) item[key] = productStr(v);
        }
        // The price is the sub category's unit price x conversion x the price factor (a percentage).
        const Json* sub = st->find(st->subs, q(item, "product_category_sub_id"));
        // Reverses the sum in `ensure`: a unit price of 5000, conversion 440 and factor 110 give
        // 2200000, then 242000000, and after dividing by 100 "2420000.00". A missing number or a
        // failed product leaves `total` empty; the amount then falls back to the sub category's
        // unit price, or stays as it was when there is no sub category.
        const auto unit = sub ? qb::wholeAmount(q(*sub, "price")) : std::nullopt;
        const auto factor = qb::wholeAmount(q(item, "price"));
        const auto conversion = qb::wholeAmount(q(item, "conversion"));
        const auto units = unit && conversion ? qb::checkedProduct(*unit, *conversion) : std::nullopt;
        const auto total = units && factor ? qb::checkedProduct(*units, *factor) : std::nullopt;
        if (total) item["price_amount"] = std::to_string(*total / 100) + ".00";
        else if (sub) item["price_amount"] = sub->value("price", Json("0"));
        for (const auto& part : r.parts) {
            // Parts without a file name are the form's text fields, handled above.
            if (part.fileName.isEmpty()) continue;
            const bool isPicture = part.name == "picture";
            // The counter gives each upload an address of its own, so a replaced picture gets a
            // new URL. The ending is fixed by the kind of part, not taken from the uploaded name,
            // and the serving handler picks the content type by it.
            const QString path = QString("storage/product/%1/%2-%3.%4")
                                     .arg(isPicture ? "picture" : "datasheet", q(item, "id"))
                                     .arg(st->nextId++)
                                     .arg(isPicture ? "png" : "pdf");
            // The key has a leading slash because it is compared with the request path; the URL
            // below has none because `base` ends in one.
            st->uploads["/" + path] = part.body;
            item[isPicture ? "picture" : "datasheet"] = productStr(st->base + path);
        }
        item["updated_at"] = productStr(nowText());
    };
    backend.onHandler("POST", p + "item/store", [st, b, itemFromUpload](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        if (r.formValue("name").trimmed().isEmpty()) return productRefused("The name field is required.");
        // The first item serves as a template, so fields the form does not send still have values;
        // the list must not be empty here. The new id has to be set before `itemFromUpload`, which
        // builds the file paths from it.
        Json item = st->items.first();
        item["id"] = productStr(st->newId(""));
        item["type"] = "Ready Stock";
        item["discount_percent"] = "0";
        item["discount_amount"] = "0.00";
        item["created_at"] = productStr(nowText());
        itemFromUpload(r, item);
        st->items.prepend(item);
        Json data{{"id", item["id"]},       {"qty", nullptr},           {"product_id", item["id"]},
                  {"type", item["type"]},   {"user_id", "u-administrator"}, {"created_by", "Admin Quorbit"},
                  {"updated_at", item["updated_at"]}, {"created_at", item["created_at"]}};
        return ScriptedReply::json(Json{{"status", true}, {"message", "Product stored"}, {"data", data}});
    });
    backend.onShape("POST", p + "item/*/update", [st, b, itemFromUpload](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        Json* item = st->find(st->items, idIn(r, 5));
        if (!item) return notFound();
        itemFromUpload(r, *item);
        Json data{{"id", (*item)["id"]}, {"type", (*item)["type"]}, {"user_id", "u-administrator"},
                  {"created_by", "Admin Quorbit"}, {"updated_at", (*item)["updated_at"]}, {"created_at", (*item)["created_at"]}};
        return ScriptedReply::json(Json{{"status", true}, {"message", "Product updated"}, {"data", data}});
    });
    backend.onShape("DELETE", p + "item/*/delete", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        return st->remove(st->items, idIn(r, 5)) ? ScriptedReply::json(ok("Product deleted")) : notFound();
    });

    backend.onPrefix("GET", "/storage/product/", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        // Uploads are looked up by full path first. Otherwise the file name without its ending is
        // the item's id: "/storage/product/picture/12.png" means item "12".
        if (st->uploads.contains(r.path))
            return productFileReply(st->uploads[r.path], r.path.endsWith(".png") ? "image/png" : "application/pdf");
        const QString id = r.path.section('/', -1).section('.', 0, 0);
        const Json* item = st->find(st->items, id);
        if (!item) return notFound();
        const Json detail = sample::productDetail(*item);
        // The empty objects stand in for a missing sub category or category, so the name comes out
        // empty and the picture takes the default colour and shape.
        const QString category = q(detail.value("sub_category", Json::object()).value("category", Json::object()), "name");
        if (r.path.startsWith("/storage/product/picture/")) return productFileReply(picture(category, id.toInt()), "image/png");
        const QString sub = q(detail.value("sub_category", Json::object()), "name");
        return productFileReply(pdfDocument({q(*item, "name"), "Data Sheet - " + category + " / " + sub,
                                      "Harga satuan: " + rupiah(q(*item, "price_amount")), "Berat: " + q(*item, "weight"),
                                      "Dimensi: " + q(*item, "dimension"), q(*item, "desc"),
                                      "PT Quorbit Energi Nusantara - Jl. Gatot Subroto Kav. 52, Jakarta"}),
                         "application/pdf");
    });
}

void installCartAndQuotations(FakeBackend& backend, const std::shared_ptr<ProductState>& st) {
    auto* b = &backend;
    backend.onHandler("GET", "/api/v1/cart/index", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        const QString type = r.queryValue("q_type");
        const QString lead = r.queryValue("q_lead_id");
        const QString owner = cartOwner(r, type, lead);
        // Seeding has to come before the lines are collected, or the first look would show an
        // empty cart. A type other than "Lead" counts as "Quotation".
        st->seed(owner, type == "Lead" ? "Lead" : "Quotation", type == "Lead" ? lead : QString());
        QList<Json> rows;
        for (const auto& c : st->cart)
            if (c.owner == owner) rows << c.line;
        return ScriptedReply::json(sample::productPage(rows, b->baseUrl() + "api/v1/cart/index", 1, 100));
    });
    backend.onHandler("POST", "/api/v1/cart/store", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        const Json* item = st->find(st->items, r.formValue("product_id"));
        const auto qty = qb::wholeAmount(r.formValue("qty"));
        if (!item) return productRefused("The selected product id is invalid.");
        if (!qty || *qty <= 0) return productRefused("The qty must be at least 1.");
        const QString type = r.formValue("type") == "Lead" ? "Lead" : "Quotation";
        const QString owner = cartOwner(r, type, r.formValue("project_id"));
        // Adding may be the first use of this cart, so it is seeded here too. If the product is
        // among the seeded lines, its quantity grows: 8 in the cart and 3 added make 11, not a
        // second line.
        st->seed(owner, type, type == "Lead" ? r.formValue("project_id") : QString());
        for (auto& c : st->cart)
            if (c.owner == owner && q(c.line, "product_id") == r.formValue("product_id")) {
                c.line["qty"] = std::to_string(qb::wholeAmount(q(c.line, "qty")).value_or(0) + *qty);
                return ScriptedReply::json(ok("Cart updated"));
            }
        st->cart << CartLine{owner, sample::cartLine(st->newId("c-"), "u-" + owner.section('-', -1), type,
                                                     type == "Lead" ? r.formValue("project_id") : QString(), *item,
                                                     QString::number(*qty))};
        return ScriptedReply::json(ok("Added to cart"));
    });
    backend.onShape("PUT", "/api/v1/cart/*/update", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        const auto qty = qb::wholeAmount(r.formValue("qty"));
        if (!qty || *qty <= 0) return productRefused("The qty must be at least 1.");
        for (auto& c : st->cart)
            if (q(c.line, "id") == idIn(r, 4)) {
                // Replaces the quantity, whereas the store handler adds to it. Zero is refused
                // above; a line is taken out through the delete handler.
                c.line["qty"] = std::to_string(*qty);
                c.line["updated_at"] = productStr(nowText());
                return ScriptedReply::json(ok("Cart updated"));
            }
        return notFound();
    });
    backend.onShape("DELETE", "/api/v1/cart/*/delete", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        const QString id = idIn(r, 4);
        return st->cart.removeIf([&](const CartLine& c) { return q(c.line, "id") == id; }) > 0
                   ? ScriptedReply::json(ok("Cart deleted"))
                   : notFound();
    });

    backend.onHandler("GET", "/api/v1/quotation/index", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        QList<Json> rows;
        for (const auto& quo : st->quotations)
            if (matches(quo, "subject", r.queryValue("q_subject"))) rows << quo;
        return ScriptedReply::json(sample::productPage(rows, b->baseUrl() + "api/v1/quotation/index", pageOf(r), 10));
    });
    backend.onHandler("POST", "/api/v1/quotation/store", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        // Also guards the steps below: a body that is not a JSON object reads as having no subject
        // and is refused before `value`, which throws on such a body.
        if (q(r.json, "subject").trimmed().isEmpty()) return productRefused("The subject field is required.");
        QList<QPair<Json, Json>> lines;
        for (const auto& p : r.json.value("products", Json::array())) {
            // The lines are gathered in full before anything is stored, so a single unknown
            // product refuses the whole quotation. Items are copied, so later edits to the
            // catalogue do not alter the lines gathered here.
            const Json* item = p.is_object() ? st->find(st->items, q(p, "product_id")) : nullptr;
            if (!item) return productRefused("The selected product id is invalid.");
            lines.append(qMakePair(*item, p.value("qty", Json("1"))));
        }
        if (lines.isEmpty()) return productRefused("The products field is required.");
        const QString id = st->newId("q-");
        // The code takes the digits after "q-", so id "q-5001" gives "QUO/2026/5001". The new
        // quotation goes to the front and heads the list.
        st->quotations.prepend(sample::quotation(id, QString("QUO/2026/%1").arg(id.mid(2)), q(r.json, "subject"), lines,
                                                 nowText(), st->base));
        return ScriptedReply::json(ok("Quotation stored"));
    });
    backend.onHandler("DELETE", "/api/v1/quotation/delete_selected", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        int removed = 0;
        // Unknown ids and entries that are not strings are passed over; one quotation removed is
        // enough for success, and a missing or empty selection is refused.
        for (const auto& id : r.json.value("selected", Json::array()))
            if (id.is_string()) removed += st->remove(st->quotations, QString::fromStdString(id.get<std::string>()));
        return removed ? ScriptedReply::json(ok("Quotation deleted")) : productRefused("No quotation selected.");
    });
    backend.onShape("DELETE", "/api/v1/quotation/*/delete", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        return st->remove(st->quotations, idIn(r, 4)) ? ScriptedReply::json(ok("Quotation deleted")) : notFound();
    });
    backend.onPrefix("GET", "/storage/quotation/", [st, b](const RecordedRequest& r) {
        st->ensure(b->baseUrl());
        // The file name without its ending is the quotation's id, so "q-3.pdf" draws "q-3". The
        // tax and the total come from the stored record and are not worked out again here.
        const Json* quo = st->find(st->quotations, r.path.section('/', -1).section('.', 0, 0));
        if (!quo) return notFound();
        QStringList lines{"Penawaran " + q(*quo, "code"), q(*quo, "subject")};
        for (const auto& d : quo->value("quotation_details", Json::array()))
            lines << q(d, "product_name") + "  " + q(d, "qty") + " x " + rupiah(q(d, "price")) + " = " + rupiah(q(d, "amount"));
        lines << "PPN 11%: " + rupiah(q(*quo, "vat_amount")) << "Total: " + rupiah(q(*quo, "total_final"));
        return productFileReply(pdfDocument(lines), "application/pdf");
    });
}

}  // namespace

// Both groups of handlers get the same state, so a cart or quotation sees items changed through
// the catalogue. Nothing is filled in yet; that waits for the first request.
void installProductDemo(FakeBackend& backend) {
    auto state = std::make_shared<ProductState>();
    installCatalogue(backend, state);
    installCartAndQuotations(backend, state);
}
