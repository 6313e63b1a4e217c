#pragma once
// The two energy-data fakes (the base server and the fixed one, which also serves the live
// websocket) with the environment pointed at them, and a signed-in e-mail.
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "platform/desktop.h"

#include <QTest>

#include <memory>

struct EnergyServers {
    std::unique_ptr<FakeBackend> base = std::make_unique<FakeBackend>();
    std::unique_ptr<FakeBackend> live = std::make_unique<FakeBackend>();

    bool start() {
        if (!base->start() || !live->start()) return false;
        qputenv("QUORBIT_URL_SYSTEM_DATA_LIVE", live->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        return true;
    }
    ~EnergyServers() {
        qunsetenv("QUORBIT_URL_SYSTEM_DATA_LIVE");
        ConfigEnvironments::reload();
    }
};

// The kind of an energy path ("harvest", "source", "excess", "details", "cr", "pr", "verify",
// "export"; "other" for the rest).
inline QString energyPathKind(const QString& path) {
    if (path.startsWith("/api/v1/chart/harvest/")) return "harvest";
    if (path.startsWith("/api/v1/enjoy/")) return "source";
    if (path.startsWith("/api/v1/excess/")) return "excess";
    if (path == "/api/v1/report/" || path == "/api/v1/single/month") return "details";
    if (path == "/api/v1/list-customer") return "cr";
    if (path == "/api/v1/list-projects") return "pr";
    if (path == "/api/v1/verify_user") return "verify";
    if (path.startsWith("/api/export/")) return "export";
    return "other";
}

// The folder picker of the exports: answers `folder` ("" is a cancel) and counts the questions.
class EnergyFolderPicker : public qb::Desktop {
public:
    QString folder;
    int asked = 0;
    QString pickFolder(QWidget*, const QString&) override {
        ++asked;
        return folder;
    }
};
