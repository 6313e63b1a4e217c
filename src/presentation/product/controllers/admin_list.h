#pragma once
// What the two catalogue lists of the administration share: the observable state of a page of
// rows with their ticks, the load of a page into it, and the delete with its snackbar.
#include "datalayers/models/product/paged_data.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>

struct GlobalResponse;

namespace AdminList {

template <class Row>
struct Page {
    qb::RxList<Row>& rows;
    qb::RxList<Row>& selected;
    qb::Rx<product::DataMeta>& meta;
    qb::Rx<bool>& isLoading;
    // Only the latest page or search asked for lands; its flag is the latest load's.
    qb::LatestLoad& loads;
};

// Waits for a page reply; on `status` true takes its rows and meta (the new rows start unticked,
// so the ticked list empties). The loading flag ends in every case. Nothing after `guard` died.
template <class Reply, class Row>
QCoro::Task<> load(QPointer<QObject> guard, QCoro::Task<std::optional<Reply>> call, Page<Row> page);

// Ticks or unticks `row` in `selected` (rows are told apart by `id`).
template <class Row>
void tick(qb::RxList<Row>& selected, bool state, const Row& row);

// The snackbar texts of a delete.
struct DeleteTexts {
    QString done = QStringLiteral("You are successfully delete category");
    QString failed = QStringLiteral("Error delete Category");
};

// Waits for a delete: "Failed!" when it was refused or failed, otherwise "Success!" and, while
// `alive` lives, `reload`. The outcome shows whatever page is open by then.
QCoro::Task<bool> deleteThenReload(qb::OwnTicket alive, QCoro::Task<std::optional<GlobalResponse>> call,
                                   std::function<void()> reload, DeleteTexts texts = {});

}  // namespace AdminList
