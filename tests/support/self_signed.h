#pragma once
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>

// A throw-away certificate for 127.0.0.1, made at run time so no key is ever committed.
QPair<QSslCertificate, QSslKey> makeSelfSignedCertificate();
