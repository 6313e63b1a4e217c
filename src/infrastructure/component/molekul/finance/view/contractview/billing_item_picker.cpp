/*
 * Builds a dropdown over the controller's billing items inside a box that makes it afresh whenever
 * the items or their loading flag change. The chosen id is kept in the controller's contract
 * state, not in the dropdown, so a rebuilt picker shows the same choice again. Both the builder
 * and the change handler check that the controller still lives.
 */
#include "infrastructure/component/molekul/finance/view/contractview/billing_item_picker.h"

#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/molekul/finance/helperwidget/rebuild_box.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_controller.h"

namespace billingitempicker {

QWidget* create(FinanceController& c, std::function<void(const QString&)> picked) {
    QPointer<FinanceController> guard = &c;
    auto* box = new RebuildBox([guard, picked]() -> QWidget* {
        if (!guard) return nullptr;
        FinanceContractDetailState& d = guard->contract();
        QList<DropdownItem> items;
        // A row without an id or name still becomes an entry, with an empty string in that place.
        for (const auto& row : d.billingItemList()) items.append({row.id.value_or(QString()), row.name.value_or(QString())});
        auto* picker = new DropdownVeltaro({.label = QStringLiteral("Item"),
                                            .items = std::move(items),
                                            .value = d.billingItemId ? QVariant(*d.billingItemId) : QVariant(),
                                            .onChanged = [guard, picked](const QVariant& v) {
                                                if (!guard) return;
                                                // Stored before `picked` runs, so the callback
                                                // already finds the new choice in the state.
                                                guard->contract().billingItemId = v.toString();
                                                guard->contract().selectedBillingItem = v.toString();
                                                if (picked) picked(v.toString());
                                            },
                                            .hint = QStringLiteral("Item"),
                                            .loading = d.isLoadingBillingItem()});
        picker->setObjectName(QStringLiteral("detailItemPicker"));
        return picker;
    });
    FinanceContractDetailState& d = c.contract();
    d.billingItemList.listen(box, [box] { box->rebuild(); });
    d.isLoadingBillingItem.listen(box, [box] { box->rebuild(); });
    // The box starts without a child; this makes the first picker without waiting for a change.
    box->rebuild();
    return box;
}

}  // namespace billingitempicker
