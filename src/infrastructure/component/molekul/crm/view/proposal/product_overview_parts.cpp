/*
 * Builds the widgets of a product overview: cost groups with their lines, the order totals, the
 * buttons, the empty state and the final price box. One table, kGroups, links each cart type to
 * its colour and to the host members that give its lines and total. productLayout() walks that
 * table, reads the lines from the host and calls getCostGroup() for each group that has some.
 * Records of three kinds are first reduced to RecordFigures, so orderDetailPanel() needs to know
 * only one shape. Amounts that arrive as text go through decimal(), which turns unreadable ones
 * into 0.
 */
#include "infrastructure/component/molekul/crm/view/proposal/product_overview_parts.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/rx.h"
#include "platform/web_address.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/proposal_report_host.h"
#include "presentation/productclient/widgets/main_category_color.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>

namespace productoverview {

namespace {

using H = ProposalReportHost;

// The order here is the order of the cards on the page. The name is both the card's heading and
// the key costGroupOf() compares, and the last entry is its fallback, so "Others" has to stay
// last.
constexpr CostGroup kGroups[] = {
    {"Harvest", MainCategoryColor::harvest, &H::harvestCost, &H::totalAmountHarvest},
    {"Convert", MainCategoryColor::convert, &H::convertCost, &H::totalAmountConvert},
    {"Store", MainCategoryColor::store, &H::storeCost, &H::totalAmountStore},
    {"Enjoy", MainCategoryColor::enjoy, &H::enjoyCost, &H::totalAmountEnjoy},
    {"Accessories", MainCategoryColor::other, &H::accessoriesCost, &H::totalAmountAccessories},
    {"Standard Package", MainCategoryColor::other, &H::standardCost, &H::totalAmountStandard},
    {"Others", MainCategoryColor::other, &H::otherCost, &H::totalAmountOther},
};

constexpr int kRightColumnWidth = 300;

QLabel* text(const QString& value, const TextStyle& style, const QString& name) {
    auto* l = new KitLabel(value);
    l->setObjectName(name);
    style.applyTo(l);
    return l;
}

QFrame* divider(const char* name) {
    auto* line = new QFrame;
    line->setObjectName(QString::fromLatin1(name));
    line->setFixedHeight(1);
    // The colour is written with alpha first: 1F is 31 of 255, so the line is black at about 12%
    // opacity.
    line->setStyleSheet(QStringLiteral("background:#1F000000;border:none"));
    return line;
}

// A white panel with a thin grey border and rounded corners, its entries in a column.
QFrame* panel(const char* name, QVBoxLayout*& column, int margin = 16) {
    // Hands the new column back through the reference for the caller to fill. The style is bound
    // to the object name, so the border does not spread to frames and labels inside; renaming the
    // box afterwards would lose the style.
    auto* box = new QFrame;
    box->setObjectName(QString::fromLatin1(name));
    box->setStyleSheet(QStringLiteral("QFrame#%1{background:#FFFFFF;border:1px solid #ECECEC;border-radius:10px}")
                           .arg(QString::fromLatin1(name)));
    column = new QVBoxLayout(box);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(10);
    return box;
}

// The card of one group: a border in the group's colour and rounded corners, painted so the
// header strip can share the top corners.
class GroupCard : public QWidget {
public:
    GroupCard(QRgb color, QWidget* parent = nullptr) : QWidget(parent), color_(color) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(color_), 1));
        p.setBrush(Qt::white);
        // With a 1-pixel pen, the half-pixel inset keeps the whole border line within the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    QRgb color_;
};

// The header bar: filled in the group's colour, its two top corners curved.
class GroupHeader : public QWidget {
public:
    GroupHeader(QRgb color, QWidget* parent = nullptr) : QWidget(parent), color_(color) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The floating-point rectangle has its right and bottom edges at the full width and
        // height, whereas an integer QRect reports them one pixel less.
        const QRectF r = rect();
        QPainterPath path;
        path.moveTo(r.bottomLeft());
        path.lineTo(r.left(), r.top() + 10);
        // A 20 by 20 box gives a corner radius of 10, the same as the card's. The sweep starts at
        // the left (180 degrees) and turns clockwise by 90 to the top; the second arc goes on from
        // the top to the right side.
        path.arcTo(QRectF(r.left(), r.top(), 20, 20), 180, -90);
        path.lineTo(r.right() - 10, r.top());
        path.arcTo(QRectF(r.right() - 20, r.top(), 20, 20), 90, -90);
        path.lineTo(r.bottomRight());
        path.closeSubpath();
        p.fillPath(path, QColor::fromRgba(color_));
    }

private:
    QRgb color_;
};

// Works for each record type that has these field names. The values are given by position, so
// their order must match the fields of RecordFigures. The first one tells whether the record has
// cost lines.
template <class Record>
RecordFigures figures(const Record& r) {
    return RecordFigures{!r.costs.isEmpty(), r.amountFinal, r.discountAmount, r.discountPercent,
                         r.vatAmount,        r.totalFinal,  r.quotation};
}

}  // namespace

std::span<const CostGroup> costGroups() { return kGroups; }

// The comparison is exact, including case and spaces: "Store" finds its own group, while "store"
// or an unknown type gets "Others". The result refers to the static table and stays valid.
const CostGroup& costGroupOf(const QString& cartType) {
    for (const CostGroup& g : kGroups)
        if (cartType == QLatin1String(g.name)) return g;
    return kGroups[std::size(kGroups) - 1];
}

RecordFigures figuresOf(const crm::lead_detail::DataDetail& record) { return figures(record); }
RecordFigures figuresOf(const bid::bid_detail::BidDetail& record) { return figures(record); }
RecordFigures figuresOf(const project::project_detail::ProjectDetail& record) { return figures(record); }

// Missing text, text that is no number, and "nan" or "inf" all give 0, so sums made from the
// result stay finite. Spaces around the number are accepted: " 1250.5 " gives 1250.5, but "1,250"
// gives 0 because the conversion takes no group separators.
double decimal(const std::optional<QString>& text) {
    if (!text) return 0;
    bool ok = false;
    const double v = text->trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QString idr(double value) { return QStringLiteral("IDR ") + FormatNumber::convertToComa(value, 0); }

QWidget* tileAmount(const QString& name, double value, double fontSize, bool isBold) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("tileAmount"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(20);
    auto* label = text(name, TextStyle{12, isBold ? QFont::DemiBold : QFont::Normal, KitColor::darkText},
                       QStringLiteral("tileAmountName"));
    label->setWordWrap(true);
    h->addWidget(label, 1);
    // Only the amount takes the given font size, rounded to a whole number; the name beside it
    // stays at 12.
    auto* amount = text(idr(value), TextStyle{int(std::lround(fontSize)), isBold ? QFont::DemiBold : QFont::Normal,
                                              KitColor::darkText},
                        QStringLiteral("tileAmountValue"));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    h->addWidget(amount);
    return row;
}

// The heading shows cartType as given, while colour and total come from the group found for it. An
// unknown type therefore keeps its own name but shows the colour and total of "Others".
QWidget* getCostGroup(ProposalReportHost& host, const QString& cartType, const QList<CrmCostLine>& data) {
    const CostGroup& group = costGroupOf(cartType);
    auto* card = new GroupCard(group.color);
    // Spaces are taken out of the object name, so "Standard Package" becomes
    // "costGroupStandardPackage".
    card->setObjectName(QStringLiteral("costGroup") + QString(cartType).remove(u' '));
    auto* v = new QVBoxLayout(card);
    // The 1-pixel margin leaves the card's painted border visible; without it the header would
    // cover the top and sides.
    v->setContentsMargins(1, 1, 1, 1);
    v->setSpacing(0);

    auto* header = new GroupHeader(group.color);
    header->setObjectName(QStringLiteral("costGroupHeader"));
    auto* hv = new QHBoxLayout(header);
    hv->setContentsMargins(15, 10, 15, 10);
    hv->addWidget(text(cartType, TextStyle{14, QFont::DemiBold, KitColor::white}, QStringLiteral("costGroupName")));
    v->addWidget(header);

    auto* lines = new QWidget;
    auto* lv = new QVBoxLayout(lines);
    lv->setContentsMargins(15, 15, 15, 15);
    lv->setSpacing(15);
    for (const CrmCostLine& line : data) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("costLine"));
        auto* rh = new QHBoxLayout(row);
        rh->setContentsMargins(0, 0, 0, 0);
        rh->setSpacing(10);
        auto* name = text(line.itemName, regular5.copyWith(KitColor::darkText), QStringLiteral("costLineName"));
        name->setWordWrap(true);
        rh->addWidget(name, 1);
        // A lead's price as its record read it; a price that reads as no amount stays empty.
        const bool priced = !line.unpriced;
        // A numeric unit price wins over the price text, and a missing quantity counts as 0. With
        // quantity 3 and price 1500, the line shows an amount of 4500 over "3 x" and the price. An
        // unpriced line leaves the amount empty and shows just "3 x".
        const double price = line.unitPrice ? double(*line.unitPrice) : decimal(line.price);
        const qint64 qty = line.qty.value_or(0);
        auto* right = new QVBoxLayout;
        right->setSpacing(2);
        auto* amount = text(priced ? idr(double(qty) * price) : QString(), headingSemi5.copyWith(KitColor::darkText),
                            QStringLiteral("costLineAmount"));
        amount->setAlignment(Qt::AlignRight);
        right->addWidget(amount);
        auto* times = text(QString::number(qty) + QStringLiteral(" x") +
                               (priced ? u' ' + FormatNumber::convertToComa(price, 0) : QString()),
                           regular5.copyWith(KitColor::darkText), QStringLiteral("costLineQtyPrice"));
        times->setAlignment(Qt::AlignRight);
        right->addWidget(times);
        rh->addLayout(right);
        lv->addWidget(row);
    }
    v->addWidget(lines);

    auto* footer = new QFrame;
    footer->setObjectName(QStringLiteral("costGroupFooter"));
    footer->setStyleSheet(QStringLiteral("QFrame#costGroupFooter{border:none;border-top:1px solid #A7A7A7}"));
    auto* fh = new QHBoxLayout(footer);
    fh->setContentsMargins(15, 10, 15, 10);
    const TextStyle footerStyle{14, QFont::DemiBold, KitColor::darkText};
    fh->addWidget(text(QStringLiteral("Amount"), footerStyle, QStringLiteral("costGroupAmountLabel")), 1);
    // The total is the host's own figure, not a sum of the lines above. The first call goes
    // through the member pointer in the table, the second reads the value of what it returns.
    fh->addWidget(text(idr(double((host.*group.total)()())), footerStyle, QStringLiteral("costGroupTotal")));
    v->addWidget(footer);
    return card;
}

QWidget* orderDetailPanel(const RecordFigures& r) {
    QVBoxLayout* v = nullptr;
    QFrame* box = panel("orderDetailPanel", v);
    v->addWidget(text(QStringLiteral("Order Detail"), headingB4.copyWith(KitColor::darkText),
                      QStringLiteral("orderDetailHeading")));
    v->addWidget(divider("orderDetailDivider"));
    // The gross amount is worked back from the stored figures: with a final amount of 900 and a
    // discount of 100, the rows show 1000, 100 and 900. VAT and the total including it are shown
    // as the record holds them and are not calculated here, so the "11%" in the label has no
    // effect on the amount.
    const double amountFinal = decimal(r.amountFinal);
    const double discount = decimal(r.discountAmount);
    const QString percent = FormatNumber::convertToComa(decimal(r.discountPercent), 0);
    // Replaces the common object name set by tileAmount() with one of the row's own, so each row
    // can be found separately.
    const auto row = [v](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        v->addWidget(w);
    };
    row(tileAmount(QStringLiteral("Gross Amount"), amountFinal + discount), "grossAmountRow");
    row(tileAmount(QStringLiteral("Discount Amount (") + percent + QStringLiteral("%)"), discount), "discountAmountRow");
    row(tileAmount(QStringLiteral("Total Amount"), amountFinal, 12, true), "totalAmountRow");
    row(tileAmount(QStringLiteral("VAT (11%)"), decimal(r.vatAmount)), "vatAmountRow");
    v->addWidget(divider("orderDetailTotalDivider"));
    row(tileAmount(QStringLiteral("Total Including VAT"), decimal(r.totalFinal), 14, true), "totalIncludingVatRow");
    return box;
}

// An empty onPressed is passed on unchanged, which printQuatationButton() relies on for its
// disabled look. The icon width is given only when there is an icon.
QWidget* darkButton(const QString& label, const char* objectName, std::function<void()> onPressed, const QString& icon) {
    auto* b = new ElevatedVeltaroButton({.text = label,
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = KitColor::darkText,
                                         .onPressed = std::move(onPressed),
                                         .shape = 10,
                                         .height = 40,
                                         .icon = icon,
                                         .iconWidth = icon.isEmpty() ? std::nullopt : std::optional<qreal>(16),
                                         .iconColor = KitColor::white});
    b->setObjectName(QString::fromLatin1(objectName));
    return b;
}

QWidget* printQuatationButton(const QString& url) {
    // Without a quotation address to open the button is shown disabled, not as one that does nothing.
    std::function<void()> open;
    if (!qb::webAddress(url).isEmpty()) open = [url] { LaunchUrl::instance().launchURL(url); };
    return darkButton(QStringLiteral("Print Quatation"), "printQuatationButton", std::move(open));
}

QWidget* emptyState(std::function<void()> onChoose) {
    QWidget* button = nullptr;
    // Whether a callback was given decides three things together: the button, the description that
    // asks for a product, and the object name. Without one, the state shows only its icon and
    // title.
    if (onChoose) {
        button = darkButton(QStringLiteral("Choose and add products"), "chooseProductsButton", std::move(onChoose),
                            QStringLiteral("assets/icons/ic_add.svg"));
        button->setFixedWidth(260);
    }
    auto* blank = new ScreenBlank({.title = QStringLiteral("There are no products here yet"),
                                   .desc = button ? QStringLiteral("Please add product first") : QString(),
                                   .icon = QStringLiteral("assets/icons/ic_waiting_product.svg"),
                                   .iconWidth = 200,
                                   .extra = button});
    blank->setObjectName(button ? QStringLiteral("productsEmptyWithButton") : QStringLiteral("productsEmpty"));
    return blank;
}

QWidget* productLayout(ProposalReportHost& host, const QList<QWidget*>& rightColumn) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("productLayout"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(10);

    auto* groups = new QWidget;
    groups->setObjectName(QStringLiteral("costGroups"));
    auto* gv = new QVBoxLayout(groups);
    gv->setContentsMargins(0, 0, 0, 0);
    gv->setSpacing(10);
    for (const CostGroup& g : kGroups) {
        const QList<CrmCostLine>& lines = (host.*g.lines)()();
        // Groups without lines get no card, so the page holds only those in use, in table order.
        if (!lines.isEmpty()) gv->addWidget(getCostGroup(host, QString::fromLatin1(g.name), lines));
    }
    gv->addStretch();
    // Top alignment lets each column keep its own height instead of being stretched to match the
    // taller one.
    row->addWidget(groups, 1, Qt::AlignTop);

    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("productRightColumn"));
    right->setFixedWidth(kRightColumnWidth);
    auto* rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->setSpacing(20);
    // Adding a widget to the layout makes it a child of the right column, which then owns and
    // deletes it; the caller must not put it elsewhere or delete it.
    for (QWidget* w : rightColumn) rv->addWidget(w);
    rv->addStretch();
    row->addWidget(right, 0, Qt::AlignTop);
    scroll->setWidget(content);
    return scroll;
}

QWidget* finalPriceBox(const QString& heading, const QString& price) {
    QVBoxLayout* v = nullptr;
    QFrame* box = panel("finalPriceBox", v, 20);
    auto* title = text(heading, headingB3.copyWith(KitColor::darkText), QStringLiteral("finalPriceHeading"));
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    v->addWidget(divider("finalPriceDivider"));
    // The price is text that the caller has already formatted, so it is shown as it is after the
    // currency, without going through idr() or decimal().
    auto* value = text(QStringLiteral("IDR ") + price, headingB2.copyWith(KitColor::darkText),
                       QStringLiteral("finalPriceValue"));
    value->setAlignment(Qt::AlignCenter);
    v->addWidget(value);
    return box;
}

}  // namespace productoverview
