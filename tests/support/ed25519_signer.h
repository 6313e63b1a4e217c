#pragma once
// Signs data the way the update server does (docs/updater.md), for the tests and the demo back end.
#include <QByteArray>
#include <QString>

struct Ed25519KeyPair {
    QByteArray privateKey;  // 32 raw bytes
    QString publicKeyBase64;
};

// A fresh key pair from the system's secure random source.
Ed25519KeyPair generateEd25519KeyPair();
// The public half (base64 of 32 raw bytes) of a raw private key; empty for a bad key.
QString ed25519PublicKeyOf(const QByteArray& privateKey);
// The detached signature file: base64 of the 64-byte signature of `data`, with a newline.
QByteArray ed25519SignatureFile(const QByteArray& privateKey, const QByteArray& data);
