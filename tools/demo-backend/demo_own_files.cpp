#include "demo_own_files.h"

#include "demo_data.h"
#include "demo_media.h"
#include "fake_backend.h"
#include "fake_backend_rewrite.h"

#include <QColor>

namespace demofiles {

namespace {

// The sample hosts whose files a real server would keep itself.
const char* const kFileHosts[] = {"files.quorbit.example", "files.quorbit.test", "files.quorbit.id"};

bool ofExtension(const QString& name, std::initializer_list<const char*> extensions) {
    const QString ext = name.section('.', -1).toLower();
    for (const char* e : extensions)
        if (ext == QLatin1String(e)) return true;
    return false;
}

}  // namespace

void install(FakeBackend& backend) {
    FakeBackend* b = &backend;
    setReplyRewrite(backend, [b](ScriptedReply& reply) {
        if (!reply.contentType.startsWith("application/json")) return;
        const QByteArray base = b->baseUrl().toUtf8();
        reply.body.replace(kBaseMark, base);
        for (const char* host : kFileHosts)
            reply.body.replace("https://" + QByteArray(host) + '/', base + "media/" + host + '/');
        // A record shown by itself names its chat rooms to the chat demo, so its chat icon opens
        // a room its users have, whichever module served it.
        if (reply.body.contains("\"chat_rooms\"")) {
            const qb::Json j = qb::Json::parse(reply.body.toStdString(), nullptr, false);
            if (j.is_object() && j.contains("data") && j["data"].is_object()) demoChatRoomOf(j["data"]);
        }
    });
    backend.onPrefix("GET", "/media/", [](const RecordedRequest& r) {
        const QString name = r.path.section('/', -1);
        ScriptedReply file;
        if (ofExtension(name, {"mp4", "mov", "avi", "mkv", "webm", "3gp"})) {
            file.contentType = "video/x-msvideo";
            file.body = demomedia::video();
        } else if (ofExtension(name, {"pdf", "doc", "docx", "txt", "rtf", "odt", "csv", "xls", "xlsx"})) {
            file.contentType = "application/pdf";
            file.body = demomedia::pdf(QStringLiteral("Quorbit"), name);
        } else {
            // Every other name is a picture; its colour follows the name, so pictures differ.
            file.contentType = "image/png";
            file.body = demomedia::picture(QColor::fromHsv(int(qHash(r.path) % 360), 60, 235), name.section('.', 0, 0));
        }
        return file;
    });
}

}  // namespace demofiles
