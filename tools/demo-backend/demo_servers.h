#pragma once
// The demo's three servers as the demo program starts them: the REST back end with every demo
// module, and the two energy-data servers. Tests start them the same way, on free ports.
#include "fake_backend.h"

struct DemoServers {
    FakeBackend backend;
    FakeBackend systemData;
    FakeBackend systemDataLive;

    DemoServers();
    // Port 0 takes a free one for each server; false when one cannot listen.
    bool start(quint16 port = 0, quint16 systemDataPort = 0, quint16 systemDataLivePort = 0);
};
