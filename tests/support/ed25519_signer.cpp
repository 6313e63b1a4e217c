/*
 * Creates Ed25519 key pairs and detached signatures through OpenSSL's EVP calls, with private keys
 * passed around as raw bytes. Deriving a public key and signing both load those bytes through one
 * helper, and a new pair gets its public half by the same route. A key that cannot be loaded gives
 * an empty result.
 */
#include "ed25519_signer.h"

#include <openssl/evp.h>

#include <memory>

namespace {
using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Holds null when OpenSSL refuses the bytes, for instance at a wrong length, so callers test it
// before use.
KeyPtr privateKey(const QByteArray& raw) {
    return KeyPtr(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                               reinterpret_cast<const unsigned char*>(raw.constData()), size_t(raw.size())),
                  &EVP_PKEY_free);
}
}  // namespace

Ed25519KeyPair generateEd25519KeyPair() {
    EVP_PKEY* made = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                     &EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &made) != 1) return {};
    KeyPtr key(made, &EVP_PKEY_free);
    QByteArray raw(32, '\0');
    // In and out value: it must hold the buffer's size before the call.
    size_t len = 32;
    EVP_PKEY_get_raw_private_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()), &len);
    return {raw, ed25519PublicKeyOf(raw)};
}

QString ed25519PublicKeyOf(const QByteArray& raw) {
    KeyPtr key = privateKey(raw);
    if (!key) return {};
    QByteArray pub(32, '\0');
    size_t len = 32;
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(pub.data()), &len) != 1) return {};
    return QString::fromLatin1(pub.toBase64());
}

QByteArray ed25519SignatureFile(const QByteArray& raw, const QByteArray& data) {
    KeyPtr key = privateKey(raw);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest stays null because Ed25519 does its own hashing and OpenSSL accepts no other
    // choice here.
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return {};
    QByteArray sig(64, '\0');
    size_t len = 64;
    // Ed25519 signs the whole message in one call; OpenSSL offers no piecewise update for it.
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size())) != 1)
        return {};
    return sig.toBase64() + '\n';
}
