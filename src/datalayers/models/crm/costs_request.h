#pragma once
// Request records, written and never read: the cost lines of the product-overview cost update and
// one roof of a building's PV calculation. Every value goes out as a JSON string, absent ones as
// null, every key always written.
#include "platform/record.h"

namespace crm {

struct CostList {
    std::optional<QString> type;
    std::optional<QString> itemId;
    std::optional<QString> qty;

    qb::Json toMap() const;
    QString toJson() const;
};

struct CostsRequest {
    QList<CostList> cost;

    qb::Json toMap() const;
    QString toJson() const;
};

struct Quantity {
    QString wp;
    QString pcs;
    QString desc;

    qb::Json toMap() const;
    QString toJson() const;
};

// `name` ("Roof 1", "Roof 2", ...) becomes the one key of the map.
struct Roofs {
    QString name;
    Quantity quantity;

    qb::Json toMap() const;
    QString toJson() const;
};

}  // namespace crm
