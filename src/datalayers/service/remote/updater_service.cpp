#include "datalayers/service/remote/updater_service.h"

#include "platform/call_frame.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <memory>

namespace {

QCoro::Task<std::optional<QByteArray>> download(QString url) {
    // The whole address is the base: no prefix, no path, no Authorization header, no time-out;
    // file servers often answer with a redirect, which is followed while it stays as safe.
    qb::CallFrame frame(url, qb::CallPolicy{.minStatus = 200, .maxStatus = 200, .prefix = QString(), .authorization = false,
                                             .followRedirects = true});
    qb::Request request = qb::Request::get(QString(), {}, false);
    auto reply = co_await qb::CallFrame::transfer(frame, std::move(request));  // unguarded: returns the reply to its caller
    if (!reply || reply->status != 200) co_return std::nullopt;
    co_return reply->body;
}

std::optional<QByteArray> strictBase64(const QByteArray& text) {
    auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return *decoded;
}

// libcrypto is mapped when an update is checked, not at start-up: it is among the largest
// libraries the loader would otherwise relocate before the login page, which verifies nothing.
struct Ed25519Api {
    decltype(&EVP_PKEY_new_raw_public_key) newRawPublicKey = nullptr;
    decltype(&EVP_PKEY_free) freeKey = nullptr;
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_DigestVerifyInit) verifyInit = nullptr;
    decltype(&EVP_DigestVerify) verify = nullptr;
};

// Null when the library or one of its functions is missing: then nothing verifies.
const Ed25519Api* ed25519Api() {
    static const std::optional<Ed25519Api> api = []() -> std::optional<Ed25519Api> {
        QLibrary library;
        library.setFileNameAndVersion(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
        if (!library.load()) return std::nullopt;
        Ed25519Api a;
        bool complete = true;
        auto resolve = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(library.resolve(name));
            complete = complete && fn;
        };
        resolve(a.newRawPublicKey, "EVP_PKEY_new_raw_public_key");
        resolve(a.freeKey, "EVP_PKEY_free");
        resolve(a.newContext, "EVP_MD_CTX_new");
        resolve(a.freeContext, "EVP_MD_CTX_free");
        resolve(a.verifyInit, "EVP_DigestVerifyInit");
        resolve(a.verify, "EVP_DigestVerify");
        // Kept mapped for the rest of the run: QLibrary's destructor does not unload it.
        if (!complete) return std::nullopt;
        return a;
    }();
    return api ? &*api : nullptr;
}

}  // namespace

bool UpdaterService::verify(const QByteArray& data, const QByteArray& signatureFile, const QString& publicKeyBase64) {
    const auto key = strictBase64(publicKeyBase64.toLatin1());
    const auto signature = strictBase64(signatureFile);
    if (!key || key->size() != 32 || !signature || signature->size() != 64) return false;

    const Ed25519Api* ssl = ed25519Api();
    if (!ssl) return false;
    std::unique_ptr<EVP_PKEY, decltype(ssl->freeKey)> pkey(
        ssl->newRawPublicKey(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key->constData()),
                             size_t(key->size())),
        ssl->freeKey);
    if (!pkey) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(ssl->freeContext)> ctx(ssl->newContext(), ssl->freeContext);
    if (!ctx || ssl->verifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    return ssl->verify(ctx.get(), reinterpret_cast<const unsigned char*>(signature->constData()),
                       size_t(signature->size()), reinterpret_cast<const unsigned char*>(data.constData()),
                       size_t(data.size())) == 1;
}

QCoro::Task<UpdaterService::Download> UpdaterService::fetchVerifiedScript() const {
    const QString scriptUrl = url;
    const QString key = publicKeyBase64;
    auto script = co_await download(scriptUrl);  // unguarded: reads only its own downloads
    if (!script) co_return Download{Failure::Download, {}};
    auto signature = co_await download(scriptUrl + QStringLiteral(".sig"));  // unguarded: reads only its own downloads
    if (!signature) co_return Download{Failure::SignatureMissing, {}};
    if (!verify(*script, *signature, key)) co_return Download{Failure::SignatureInvalid, {}};
    co_return Download{Failure::None, *script};
}

std::optional<QString> UpdaterService::writePrivateCopy(const QByteArray& bytes, const QString& parentDir) {
    if (!QDir().mkpath(parentDir)) return std::nullopt;
    // A new directory each time (made owner-only), so nothing placed there earlier can be started.
    QTemporaryDir dir(QDir(parentDir).filePath(QStringLiteral("update-XXXXXX")));
    if (!dir.isValid()) return std::nullopt;
    dir.setAutoRemove(false);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = dir.filePath(scriptName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return std::nullopt;
    const bool whole = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!whole) {
        QFile::remove(path);
        return std::nullopt;
    }
    return path;
}
