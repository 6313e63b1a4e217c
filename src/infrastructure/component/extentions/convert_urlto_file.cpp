#include "convert_urlto_file.h"

#include "platform/http_client.h"

#include <QCoroNetworkReply>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace {
// The text after the URL's last "." (all of it when there is none), kept to ASCII letters and
// digits so it can never steer the path, and short enough for any file system.
QString extensionOf(const QString& url) {
    const QString tail = url.mid(url.lastIndexOf(QLatin1Char('.')) + 1);
    QString extension;
    for (QChar c : tail) {
        if (extension.size() == 16) break;
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            extension += c;
    }
    return extension;
}

QString unguessableName() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

struct LaterDelete {
    void operator()(QObject* object) const { object->deleteLater(); }
};
}  // namespace

ConvertUrltoFile& ConvertUrltoFile::instance() {
    static ConvertUrltoFile converter;
    return converter;
}

const QTemporaryDir* ConvertUrltoFile::directory() {
    if (!directory_ || !directory_->isValid()) directory_ = std::make_unique<QTemporaryDir>();
    return directory_->isValid() ? directory_.get() : nullptr;
}

QCoro::Task<std::optional<QString>> ConvertUrltoFile::urlToFile(QString url) {
    const QUrl address(url, QUrl::StrictMode);
    // Nothing but web addresses: the network client would read local and resource files too.
    if (!address.isValid() || address.host().isEmpty() ||
        (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")))
        co_return std::nullopt;

    QNetworkRequest request(address);
    qb::MyHttpOverrides::followRedirects(request);
    std::unique_ptr<QNetworkReply, LaterDelete> reply(qb::MyHttpOverrides::client()->get(request));
    // The whole transfer, not only a silent spell, must end within the time-out.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    deadline.start(timeoutMs);
    co_await reply.get();  // unguarded: reads its own reply and returns the file to its caller
    deadline.stop();

    // The error text would repeat the address, which may carry a signed query; the code is enough.
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (error == QNetworkReply::OperationCanceledError) {
        qDebug() << "Download failed: no reply within 3 s";
        co_return std::nullopt;
    }
    if (error == QNetworkReply::InsecureRedirectError || error == QNetworkReply::TooManyRedirectsError) {
        qDebug() << "Download failed: redirect refused:" << error;
        co_return std::nullopt;
    }
    if (error != QNetworkReply::NoError && !status.isValid()) {
        qDebug() << "Download failed:" << error;
        co_return std::nullopt;
    }
    // Any other status, or a body cut off after a 200, leaves no file.
    const int code = status.toInt();
    if ((code != 200 && code != 201) || error != QNetworkReply::NoError) co_return std::nullopt;

    const QTemporaryDir* dir = directory();
    if (!dir) {
        qDebug() << "Download failed: no temporary folder";
        co_return std::nullopt;
    }
    const QString extension = extensionOf(url);
    const QString path = dir->filePath(extension.isEmpty() ? unguessableName() : unguessableName() + ".." + extension);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(reply->readAll()) < 0 || !file.commit()) {
        qDebug() << "Download failed: could not write the file:" << file.errorString();
        co_return std::nullopt;
    }
    co_return path;
}
