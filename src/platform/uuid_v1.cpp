/*
 * Builds version 1 UUIDs from the current time and a random clock sequence and node, both drawn
 * once per process; a mutex guards the last timestamp.
 */
#include "platform/uuid_v1.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <mutex>

namespace qb {

QString uuidV1() {
    static std::mutex m;
    static quint64 last = 0;
    static quint16 clockSeq = quint16(QRandomGenerator::system()->generate() & 0x3fff);
    static quint64 node = (QRandomGenerator::system()->generate64() & 0xffffffffffffULL) | 0x010000000000ULL;
    std::lock_guard lock(m);
    // 100-ns intervals since 1582-10-15.
    quint64 t = quint64(QDateTime::currentMSecsSinceEpoch()) * 10000ULL + 0x01B21DD213814000ULL;
    // The clock steps by whole milliseconds, 10000 units each, so a second call within one takes
    // last + 1, as does a call after the clock was set back.
    if (t <= last) t = last + 1;
    last = t;
    const quint32 timeLow = quint32(t & 0xffffffff);
    const quint16 timeMid = quint16((t >> 32) & 0xffff);
    const quint16 timeHi = quint16(((t >> 48) & 0x0fff) | 0x1000);
    const quint16 seq = quint16((clockSeq & 0x3fff) | 0x8000);
    return QString("%1-%2-%3-%4-%5")
        .arg(timeLow, 8, 16, QChar('0'))
        .arg(timeMid, 4, 16, QChar('0'))
        .arg(timeHi, 4, 16, QChar('0'))
        .arg(seq, 4, 16, QChar('0'))
        .arg(node, 12, 16, QChar('0'));
}

}  // namespace qb
