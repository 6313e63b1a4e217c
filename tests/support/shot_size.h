#pragma once
// The window size of a screenshot run: QUORBIT_SCREENSHOT_SIZE ("1600x1000") when set, else the
// size the class shoots at by default. Screens are looked at at the minimum and at a large size.
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qbtest {
inline QSize shotSize(QSize classDefault) {
    const QStringList parts = qEnvironmentVariable("QUORBIT_SCREENSHOT_SIZE").split(u'x');
    if (parts.size() != 2) return classDefault;
    bool okW = false, okH = false;
    const int w = parts[0].toInt(&okW), h = parts[1].toInt(&okH);
    return okW && okH && w > 0 && h > 0 ? QSize(w, h) : classDefault;
}
}  // namespace qbtest
