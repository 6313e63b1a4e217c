#pragma once
// DEMO TEST KEY ONLY. This Ed25519 private key signs the demo back end's sample update script so
// the updater can be tried locally; it is public on purpose and must never sign anything real.
// scripts/run hands the client the matching public key (QUORBIT_UPDATER_PUBLIC_KEY); the
// program's compiled-in key is a different one, so scripts signed with this key never verify
// against it.
inline constexpr const char* kDemoUpdatePrivateKeyBase64 = "K3iYGhByUqsqr8dVYmd6pJJ2upXg/cPk5PQgpeZozy0=";
inline constexpr const char* kDemoUpdatePublicKeyBase64 = "l/HINxP/C94KvWC7/w0/Ib/yCJG7Mg1TZtYppvYybN8=";
