#pragma once
// The process's resident memory in kB (VmRSS), for the figures of the view benchmarks.
#include <QByteArray>
#include <QFile>
#include <QString>

inline long residentKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}
