#pragma once
// Times reading a reply into records against parsing the same bytes alone, interleaved and best
// of `rounds`, so a busy machine slows both sides alike. Prints one line; false when the reply
// does not decode.
#include "platform/record.h"

#include <QElapsedTimer>
#include <cstdio>

template <class R, class Check>
bool measureDecode(const char* what, const QByteArray& body, int rounds, Check&& check) {
    std::size_t sink = 0;
    double parse = 1e18, decode = 1e18;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        auto j = qb::Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
        sink += j.size();
        parse = std::min(parse, double(t.nsecsElapsed()) / 1e6);
        t.restart();
        auto r = qb::fromJsonBytes<R>(body);
        decode = std::min(decode, double(t.nsecsElapsed()) / 1e6);
        if (!r || !check(*r)) {
            std::printf("%s: decoding failed\n", what);
            return false;
        }
        sink += 1;
    }
    std::printf("%s (%.0f kB): parse %.2f ms, parse + records %.2f ms, records add %.0f %% (%zu)\n", what,
                body.size() / 1024.0, parse, decode, (decode / parse - 1.0) * 100.0, sink % 10);
    return true;
}
