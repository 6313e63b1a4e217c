/*
 * Turns the request records into JSON in two steps: toMap builds the object and toJson dumps that
 * same object to text, so a key is changed in toMap alone. CostsRequest and Roofs nest the toMap
 * of their parts, since nesting toJson would embed quoted text.
 */
#include "datalayers/models/crm/costs_request.h"

namespace crm {

namespace {

qb::Json text(const std::optional<QString>& v) {
    return v ? qb::Json(v->toStdString()) : qb::Json(nullptr);
}

QString dump(const qb::Json& j) {
    return QString::fromStdString(j.dump());
}

}  // namespace

qb::Json CostList::toMap() const {
    return qb::Json{{"type", text(type)}, {"item_id", text(itemId)}, {"qty", text(qty)}};
}

QString CostList::toJson() const {
    return dump(toMap());
}

qb::Json CostsRequest::toMap() const {
    // Starting from an array keeps an empty cost list as [] instead of null.
    qb::Json lines = qb::Json::array();
    for (const auto& line : cost) lines.push_back(line.toMap());
    return qb::Json{{"cost", std::move(lines)}};
}

QString CostsRequest::toJson() const {
    return dump(toMap());
}

qb::Json Quantity::toMap() const {
    return qb::Json{{"wp", wp.toStdString()}, {"pcs", pcs.toStdString()}, {"desc", desc.toStdString()}};
}

QString Quantity::toJson() const {
    return dump(toMap());
}

qb::Json Roofs::toMap() const {
    qb::Json map = qb::Json::object();
    map[name.toStdString()] = quantity.toMap();
    return map;
}

QString Roofs::toJson() const {
    return dump(toMap());
}

}  // namespace crm
