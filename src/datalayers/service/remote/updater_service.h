#pragma once
// Fetches the update script and its detached signature, and checks the signature in memory
// against the maker's Ed25519 public key before anything touches the disk (docs/updater.md).
#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

class UpdaterService {
public:
    static inline const QString scriptName = QStringLiteral("QuorbitUpdate.bat");

    enum class Failure { None, Download, SignatureMissing, SignatureInvalid };
    struct Download {
        Failure failure = Failure::None;
        QByteArray script;  // only filled when the signature verified
    };

    // `url` is the script's address; the signature sits at the same address plus ".sig".
    UpdaterService(QString url, QString publicKeyBase64)
        : url(std::move(url)), publicKeyBase64(std::move(publicKeyBase64)) {}

    QString url;
    QString publicKeyBase64;

    // Downloads both files (plain GETs, no headers) and verifies; the script bytes come back only
    // when they verified.
    QCoro::Task<Download> fetchVerifiedScript() const;

    // True when `signatureFile` (base64 of the 64-byte signature, surrounding white space allowed)
    // is a valid Ed25519 signature of exactly `data` under the key (base64 of its 32 raw bytes).
    static bool verify(const QByteArray& data, const QByteArray& signatureFile, const QString& publicKeyBase64);

    // Writes exactly `bytes` as a new file named scriptName in a fresh directory only the user can
    // reach, below `parentDir`; returns its path, or nothing when it could not be written whole.
    static std::optional<QString> writePrivateCopy(const QByteArray& bytes, const QString& parentDir);
};
