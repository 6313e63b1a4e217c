// The cart of the shop controller: loading and grouping the lines, ticks by line, group and all,
// the amounts of the ticked lines, quantity changes and deletes.
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/product/add_cart_request_model.h"
#include "datalayers/models/product/cart_list_response_model.h"
#include "datalayers/service/remote/product_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/molekul/productclient/cart_product_view.h"
#include "platform/navigator.h"
#include "presentation/productclient/controllers/product_client_controller.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <limits>
#include <utility>

using ProductGroup::Id;

namespace {

// Keeps the first line of each id (lines without an id count as one id).
QList<CartLinePtr> firstOfEachId(const QList<CartLinePtr>& lines) {
    QList<CartLinePtr> out;
    out.reserve(lines.size());
    QSet<QString> seen;
    seen.reserve(lines.size());
    bool seenNoId = false;
    for (const auto& line : lines) {
        if (line->id) {
            if (seen.contains(*line->id)) continue;
            seen.insert(*line->id);
        } else {
            if (seenNoId) continue;
            seenNoId = true;
        }
        out.append(line);
    }
    return out;
}

// A sum that stops at the largest amount instead of wrapping round.
qint64 addAmount(qint64 a, qint64 b) {
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return sum;
}

bool succeeded(const std::optional<GlobalResponse>& reply) { return reply && reply->status.value_or(false); }

}  // namespace

void ProductClientController::goingToCart() {
    clearDataCart();
    if (inCRM())
        fetchCartListCRM();
    else
        fetchCartList();
    QPointer<ProductClientController> c(this);
    qb::Navigator::instance().pushPage([c] { return new CartProductView(c); }, QStringLiteral("cart"));
}

void ProductClientController::setCartLines(QList<product::DataCart> rows, bool withCount) {
    QList<CartLinePtr> lines;
    lines.reserve(rows.size());
    double count = 0;
    for (auto& row : rows) {
        if (withCount && row.qty) count += row.qty->toDouble();
        lines.append(std::make_shared<const product::DataCart>(std::move(row)));
    }
    std::array<QList<CartLinePtr>, ProductGroup::kCount> grouped;
    for (const auto& line : lines) grouped[ProductGroup::of(*line)].append(line);
    const QList<CartLinePtr> before = cartList();
    cartList.assign(lines);
    if (withCount) cartCount = count;
    for (int g = 0; g < ProductGroup::kCount; ++g) cartGroups[g].lines.assign(std::move(grouped[g]));
    retickReloaded(before);
}

void ProductClientController::retickReloaded(const QList<CartLinePtr>& before) {
    if (selectedCart.isEmpty()) return;
    // A tick given while the reload ran moves to the reloaded record of its line, so the ticks,
    // the amounts and the quotation follow the rows shown; a line gone is no longer ticked.
    const QList<CartLinePtr>& now = cartList();
    QSet<const product::DataCart*> taken;
    auto reloadedOf = [&](const CartLinePtr& old) -> CartLinePtr {
        const qsizetype at = before.indexOf(old);
        if (at >= 0 && at < now.size() && now[at]->id == old->id && !taken.contains(now[at].get())) {
            taken.insert(now[at].get());
            return now[at];
        }
        for (const auto& line : now)
            if (line->id == old->id && !taken.contains(line.get())) {
                taken.insert(line.get());
                return line;
            }
        return {};
    };
    QHash<const product::DataCart*, CartLinePtr> moved;
    QList<CartLinePtr> selected;
    for (const auto& old : selectedCart())
        if (CartLinePtr line = reloadedOf(old)) {
            moved.insert(old.get(), line);
            selected.append(line);
        }
    selectedCart.assign(selected);
    for (int g = 0; g < ProductGroup::kCount; ++g) {
        CartGroupState& group = cartGroups[g];
        QList<CartLinePtr> kept;
        for (const auto& old : group.selected())
            if (const CartLinePtr line = moved.value(old.get()); line && ProductGroup::of(*line) == g) kept.append(line);
        group.selected.assign(kept);
        group.isSelected = !group.lines.isEmpty() && group.selected.size() == group.lines.size();
    }
    calculateAmountGroup();
    isSelectedAll = cartList.size() == selectedCart.size();
}

QCoro::Task<> ProductClientController::fetchCartList() {
    const qb::OwnTicket life = life_.ticket();
    // In lead mode the page shows the lead's cart; the own cart only feeds the badges there, so
    // a late reply cannot put the user's own lines under the lead's.
    const bool shown = !inCRM();
    const int ticket = shown ? beginCartLinesLoad(true) : 0;
    auto reply = co_await productService_->fetchCartList();
    if (!life.lives()) co_return;
    if (shown && !endCartLinesLoad(ticket)) co_return;
    if (reply && reply->status.value_or(false)) {
        QList<product::DataCart> rows = reply->data ? std::move(reply->data->data) : QList<product::DataCart>{};
        if (shown) {
            setCartLines(std::move(rows), true);
        } else {
            double count = 0;
            for (const auto& row : rows) count += row.qty.value_or(QString()).toDouble();
            cartCount = count;
        }
    }
}

QCoro::Task<> ProductClientController::fetchCartListCRM(bool showLoading) {
    const qb::OwnTicket life = life_.ticket();
    const int ticket = beginCartLinesLoad(showLoading);
    auto reply = co_await productService_->fetchCartListCRM(leadId());
    if (!life.lives()) co_return;
    if (!endCartLinesLoad(ticket)) co_return;
    if (reply && reply->status.value_or(false))
        setCartLines(reply->data ? std::move(reply->data->data) : QList<product::DataCart>{}, false);
}

QCoro::Task<> ProductClientController::fetchUpdateCartList() {
    const qb::OwnTicket life = life_.ticket();
    const int ticket = beginCartLinesLoad(false);
    auto reply = co_await productService_->fetchCartList();
    if (!life.lives()) co_return;
    if (!endCartLinesLoad(ticket)) co_return;
    if (reply && reply->status.value_or(false))
        setCartLines(reply->data ? std::move(reply->data->data) : QList<product::DataCart>{}, false);
}

int ProductClientController::beginCartLinesLoad(bool showLoading) {
    if (showLoading) {
        isLoadingCart = true;
        cartPlaceholdersOwed_ = true;
    }
    cartLinesPending_ = true;
    return cartLinesLoad_.begin();
}

bool ProductClientController::endCartLinesLoad(int ticket) {
    // Only the latest load writes the rows; it also ends the placeholders an older one showed.
    if (!cartLinesLoad_.isLatest(ticket)) return false;
    cartLinesPending_ = false;
    if (std::exchange(cartPlaceholdersOwed_, false)) isLoadingCart = false;
    return true;
}

void ProductClientController::clearDataCart() {
    isSelectedAll = false;
    for (auto& group : cartGroups) group.isSelected = false;
    selectedCart.assign({});
    for (auto& group : cartGroups) group.selected.assign({});
    amountSelected = 0;
    for (auto& group : cartGroups) group.amount = 0;
}

void ProductClientController::updateSelectionFlags(Id group) {
    CartGroupState& g = cartGroups[group];
    g.isSelected = g.selected.size() == g.lines.size();
    calculateAmountGroup();
    isSelectedAll = cartList.size() == selectedCart.size();
}

void ProductClientController::itemCartSelected(bool value, const CartLinePtr& shown, const QString& groupName) {
    // A row redraws with the reloaded record a moment after the reload: ticked in between, it
    // ticks the record the list holds now, so the totals never count one the list has dropped.
    CartLinePtr line = shown;
    if (line && !cartList().contains(line)) {
        line = nullptr;
        for (const auto& now : cartList())
            if (now->id == shown->id) {
                line = now;
                break;
            }
    }
    if (!line) return;
    const Id group = ProductGroup::fromName(groupName);
    CartGroupState& g = cartGroups[group];
    if (value) {
        // A line is ticked once, however often its box reports it.
        if (!g.selected().contains(line)) g.selected.append(line);
        if (!selectedCart().contains(line)) selectedCart.append(line);
    } else {
        g.selected.update([&](QList<CartLinePtr>& l) { l.removeOne(line); });
        selectedCart.update([&](QList<CartLinePtr>& l) { l.removeOne(line); });
    }
    updateSelectionFlags(group);
}

void ProductClientController::onSelectedGroupCart(Id group, bool value) {
    CartGroupState& g = cartGroups[group];
    g.isSelected = value;
    if (value) {
        g.selected.assign(firstOfEachId(g.selected() + g.lines()));
        selectedCart.assign(firstOfEachId(selectedCart() + g.lines()));
    } else {
        g.selected.assign({});
        QList<CartLinePtr> rest;
        for (const auto& line : selectedCart())
            if (ProductGroup::of(*line) != group) rest.append(line);
        selectedCart.assign(rest);
    }
    calculateAmountGroup();
    isSelectedAll = cartList.size() == selectedCart.size();
}

void ProductClientController::onSelectedAllCart(bool value) {
    if (value) {
        const QList<CartLinePtr> all = firstOfEachId(selectedCart() + cartList());
        std::array<QList<CartLinePtr>, ProductGroup::kCount> grouped;
        for (const auto& line : all) grouped[ProductGroup::of(*line)].append(line);
        selectedCart.assign(all);
        for (int g = 0; g < ProductGroup::kCount; ++g) {
            cartGroups[g].selected.assign(std::move(grouped[g]));
            cartGroups[g].isSelected = true;
        }
    } else {
        selectedCart.assign({});
        for (auto& group : cartGroups) {
            group.selected.assign({});
            group.isSelected = false;
        }
    }
    calculateAmountGroup();
}

void ProductClientController::calculateAmountGroup() {
    qint64 total = 0;
    std::array<qint64, ProductGroup::kCount> byGroup{};
    for (const auto& line : selectedCart()) {
        total = addAmount(total, line->lineAmount);
        qint64& g = byGroup[ProductGroup::of(*line)];
        g = addAmount(g, line->lineAmount);
    }
    amountSelected = total;
    for (int g = 0; g < ProductGroup::kCount; ++g) cartGroups[g].amount = byGroup[g];
}

bool ProductClientController::isCartLineTicked(const CartLinePtr& line, const QString& groupName) const {
    return line && cartGroups[ProductGroup::fromName(groupName)].selected().contains(line);
}

QCoro::Task<bool> ProductClientController::updateCartData(QString id, QString productId, QString qty) {
    const qb::OwnTicket life = life_.ticket();
    product::AddCartRequestModel request;
    request.qty = qty;
    request.productId = productId;
    // A lead's line stays in the lead's cart.
    request.type = inCRM() ? QStringLiteral("Lead") : QStringLiteral("Quotation");
    request.projectId = inCRM() ? leadId() : QString();
    // A reload still under way can only bring the cart of before this update: it no longer
    // writes the rows (the totals would briefly disagree with the quantity typed).
    const bool overtook = cartLinesPending_;
    const int ticket = cartLinesLoad_.begin();
    const auto reply = co_await productService_->fetchUpdateCart(id, request);
    if (!life.lives()) co_return false;
    if (!succeeded(reply)) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Please try again .."));
        // The reload this update overtook is still owed to the rows (and to its placeholders).
        if (overtook && cartLinesLoad_.isLatest(ticket)) reloadCartLines();
        co_return false;
    }
    clearDataCart();
    reloadCartLines();
    co_return true;
}

void ProductClientController::reloadCartLines() {
    // Behind the rows, so a quantity being typed is not cut off by placeholders.
    if (inCRM())
        fetchCartListCRM(false);
    else
        fetchUpdateCartList();
}

QCoro::Task<> ProductClientController::deleteCartData(QString id) {
    const qb::OwnTicket life = life_.ticket();
    cartLoadingTail_->stop();
    isLoadingCart = true;
    const auto reply = co_await productService_->fetchDeleteCart(id);
    if (!life.lives()) co_return;
    if (succeeded(reply)) {
        clearDataCart();
        if (inCRM()) {
            fetchCartListCRM();
        } else {
            fetchUpdateCartList();
            fetchCartList();
        }
        AlertVeltaro::validSnackBar(reply->message.value_or(QString()));
    }
    cartLoadingTail_->start(cartLoadingTailMs);
}
