/*
 * Serves the server bases from one function-local table, filled from the application settings on
 * first use. Lookups go through environments(), which builds the table only while it is empty, so
 * later changes to the settings show up only after reload(). A base set by
 * changeUrlEnergyDataLocal() lives in that same table and is lost when reload() rebuilds it.
 */
#include "datalayers/domain/config_environments.h"

#include "platform/settings.h"

namespace {
QString withSlash(QString base) {
    if (!base.endsWith('/')) base += '/';
    return base;
}

QList<ConfigEnvironments::Environment>& table() {
    static QList<ConfigEnvironments::Environment> t;
    return t;
}

void build() {
    using qb::AppSettings;
    const QString systemData = withSlash(AppSettings::value("urlSystemData"));
    const QString local = withSlash(AppSettings::value("urlEnergyDataLocal"));
    // One fixed energy-data server for every environment.
    const QString live = withSlash(AppSettings::value("urlSystemDataLive"));
    // Assigning the whole list drops the earlier entries, so a rebuild never doubles them.
    table() = {
        {{"env", "prod"}, {"urlApps", withSlash(AppSettings::value("urlApps"))}, {"urlSystemData", systemData},
         {"urlSystemDataLive", live}, {"urlEnergyDataLocal", local}},
        {{"env", "DEV"}, {"urlApps", withSlash(AppSettings::value("urlAppsDev"))}, {"urlSystemData", systemData},
         {"urlSystemDataLive", live}, {"urlEnergyDataLocal", local}},
    };
}
}  // namespace

const QList<ConfigEnvironments::Environment>& ConfigEnvironments::environments() {
    if (table().isEmpty()) build();
    return table();
}

void ConfigEnvironments::reload() {
    build();
}

// Returns a copy, so changing the result leaves the table alone; the map is empty if no entry
// matches.
ConfigEnvironments::Environment ConfigEnvironments::getEnvironments() {
    for (const auto& e : environments())
        if (e.value("env") == "prod") return e;
    return {};
}

void ConfigEnvironments::changeUrlEnergyDataLocal(const QString& url) {
    // Builds the table first if it is still empty; otherwise the loop would find no entry and the
    // new base would be lost.
    environments();
    for (auto& e : table()) {
        if (e.value("env") == "prod") {
            e["urlEnergyDataLocal"] = url;
            return;
        }
    }
}
