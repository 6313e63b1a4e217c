#pragma once
// The parts of a recorded multipart request, as the tests read them.
#include "fake_backend.h"

namespace qbtest {

// The text of the form part `name`, or "<missing>".
inline QString formPart(const RecordedRequest& r, const QString& name) {
    for (const auto& p : r.parts)
        if (p.name == name && p.fileName.isEmpty()) return QString::fromUtf8(p.body);
    return QStringLiteral("<missing>");
}

// "name=file" of every file part, in order.
inline QStringList fileParts(const RecordedRequest& r) {
    QStringList out;
    for (const auto& p : r.parts)
        if (!p.fileName.isEmpty()) out << p.name + u'=' + p.fileName;
    return out;
}

}  // namespace qbtest
