#include "crm_stage_samples.h"
#include "demo_data.h"
#include "fake_backend.h"
#include "sample/bid_project_sample.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <functional>

// The bids and projects as their stage pages show them: costs in every group, engineers,
// approved surveyors, pictures of every project stage, covers and documents. The pictures are
// drawn here, so the pages show them.
namespace {

using qb::Json;

// A plain landscape picture with the stage's name on it.
QByteArray stagePicture(const QString& name) {
    QImage image(640, 400, QImage::Format_RGB32);
    const uint hue = qHash(name) % 360;
    image.fill(QColor::fromHsv(int(hue), 90, 200));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 300, 640, 100), QColor::fromHsv(int(hue), 120, 120));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(34);
    painter.setFont(font);
    painter.drawText(QRect(24, 300, 600, 100), Qt::AlignVCenter | Qt::AlignLeft, name);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// What a sample picture shows, by its id.
QString labelOf(const QString& pictureId) {
    static const QHash<QString, QString> labels{
        {"im-pi", "Rencana Instalasi"}, {"im-tl", "Timeline Proyek"}, {"im-sh", "Pengiriman"},
        {"im-st", "Penurunan Barang"},  {"im-ar", "Barang Tiba"},     {"im-in", "Instalasi Panel"},
        {"im-ct", "Uji Commissioning"}, {"im-rt", "Uji Jalan & Pelatihan"}};
    return labels.value(pictureId, QStringLiteral("Sampul Proyek"));
}

}  // namespace

void installCrmStagesDemo(FakeBackend& backend) {
    const QString p = "/api/v1/";
    // File addresses are made when asked: the back end's own address is known once it listens.
    auto serve = [&backend](const QString& path, std::function<Json(const QString& base)> reply) {
        backend.onHandler("GET", path, [&backend, reply](const RecordedRequest&) {
            return ScriptedReply::json(sample::ok(reply(backend.baseUrl())));
        });
    };
    auto documents = [](const QString& id) {
        return [id](const QString& base) { return crm_stage_samples::documents(id, base + "files/"); };
    };
    for (const QString& id : sample::bidIds()) {
        serve(p + "bid/" + id + "/show", [id](const QString& base) {
            return demoBidMoved(crm_stage_samples::stageRecord(sample::bidDetail(id)["data"], base));
        });
        serve(p + "lead/docs/" + id + "/index", documents(id));
    }
    for (const QString& id : sample::projectIds()) {
        serve(p + "project/approved/" + id + "/show", [id](const QString& base) {
            Json record = crm_stage_samples::stageRecord(sample::projectDetail(id)["data"], base);
            // The second project has shipped and arrived without stepping pictures, so its print
            // page offers no "Logistic" report.
            if (id == u"p-202") {
                for (const char* key : {"images", "image_installations"}) {
                    if (!record.contains(key) || !record[key].is_array()) continue;
                    Json kept = Json::array();
                    for (const Json& picture : record[key])
                        if (picture.value("category_sub", std::string()) != "Stepping") kept.push_back(picture);
                    record[key] = std::move(kept);
                }
            }
            demoApplyProjectPictures(record);
            return record;
        });
        serve(p + "lead/docs/" + id + "/index", documents(id));
    }
    backend.onPrefix("GET", "/stage-pictures/", [](const RecordedRequest& r) {
        ScriptedReply picture;
        picture.contentType = "image/png";
        picture.body = stagePicture(labelOf(r.path.section('/', -1).section('.', 0, 0)));
        return picture;
    });
}
