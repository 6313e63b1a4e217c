#include "datalayers/service/remote/crm_service.h"

using qb::Request;

qb::CallFrame CRMService::frame(OnException onException) const {
    return qb::CallFrame(urlApps, qb::CallPolicy{.alertOnException = onException == OnException::Alert});
}

std::optional<QString> CRMService::path(QStringView pattern, std::initializer_list<QString> ids) {
    QString out;
    out.reserve(pattern.size() + 16);
    auto id = ids.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'{' && i + 1 < pattern.size() && pattern[i + 1] == u'}') {
            if (id == ids.end() || id->isEmpty()) return std::nullopt;
            out += qb::seg(*id++);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}
