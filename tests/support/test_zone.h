#pragma once
// The workstation's zone for the life of one test (TZ set and applied, restored after).
#include <QByteArray>
#include <QtGlobal>

#include <ctime>

struct TestZone {
    QByteArray old = qgetenv("TZ");
    explicit TestZone(const char* zone) {
        qputenv("TZ", zone);
        tzset();
    }
    ~TestZone() {
        if (old.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", old);
        tzset();
    }
};
