#pragma once
// What the editable product overview and its report twin share: the seven cost groups in their
// order, the group card `getCostGroup`, the amount row `tileAmount`, the order detail panel, the
// empty states, the two-column product layout, the final-price box; the body that is built again whenever a field
// it reads changes is the kit's RebuildingBody.
#include <QList>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QWidget>

#include "infrastructure/component/atom/rebuild/rebuilding_body.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class ProposalReportHost;
class QVBoxLayout;
struct CrmCostLine;
namespace qb {
class RxSignal;
template <class T> class RxRead;
}
namespace crm::lead_detail { struct DataDetail; }
namespace bid::bid_detail { struct BidDetail; }
namespace project::project_detail { struct ProjectDetail; }

namespace productoverview {

struct CostGroup {
    const char* name;  // `cartType`
    QRgb color;
    const qb::RxRead<QList<CrmCostLine>>& (ProposalReportHost::*lines)();
    const qb::RxRead<std::int64_t>& (ProposalReportHost::*total)();
};
// Harvest, Convert, Store, Enjoy, Accessories, Standard Package, Others.
std::span<const CostGroup> costGroups();
// The group of `cartType`; any other name is "Others".
const CostGroup& costGroupOf(const QString& cartType);

// What the order detail panel and "Print Quatation" read of a lead, bid or project.
struct RecordFigures {
    bool hasCosts = false;
    std::optional<QString> amountFinal;
    std::optional<QString> discountAmount;
    std::optional<QString> discountPercent;
    std::optional<QString> vatAmount;
    std::optional<QString> totalFinal;
    std::optional<QString> quotation;
};
RecordFigures figuresOf(const crm::lead_detail::DataDetail& record);
RecordFigures figuresOf(const bid::bid_detail::BidDetail& record);
RecordFigures figuresOf(const project::project_detail::ProjectDetail& record);

// A decimal text read as a number; absent or unreadable counts 0.
double decimal(const std::optional<QString>& text);
// "IDR " and the value grouped with "." and without decimals.
QString idr(double value);

// One amount row: the label taking the free width, 20 apart from the value "IDR ...".
QWidget* tileAmount(const QString& name, double value, double fontSize = 12, bool isBold = false);
// One group card: the coloured header, the lines and the footer with the host's group total.
QWidget* getCostGroup(ProposalReportHost& host, const QString& cartType, const QList<CrmCostLine>& data);
// "Order Detail" with its five amount rows, from the record's own amounts.
QWidget* orderDetailPanel(const RecordFigures& record);
// "Print Quatation": opens `url` in the browser; disabled for an empty or unusable one.
QWidget* printQuatationButton(const QString& url);
// "There are no products here yet"; with `onChoose` also "Please add product first" and
// "Choose and add products".
QWidget* emptyState(std::function<void()> onChoose = {});
// The group cards of the non-empty groups, in order, left; `rightColumn` (its entries 20 apart)
// right, at a fixed width; the whole scrolls.
QWidget* productLayout(ProposalReportHost& host, const QList<QWidget*>& rightColumn);
// The boxed final price: the centred bold heading, a divider and "IDR " + `price` in bold.
QWidget* finalPriceBox(const QString& heading, const QString& price);
// A full-width dark button of the product overview.
QWidget* darkButton(const QString& text, const char* objectName, std::function<void()> onPressed,
                    const QString& icon = QString());


}  // namespace productoverview
