/*
 * Lists the controller's filtered customer references under a search box and opens the clicked
 * one. The card holds three alternatives, of which showState() makes one visible: the list with
 * its heading, the no-access line or the progress ring. showRows() turns `listCRFilter` into
 * display texts in the same order, so a row number in the view is also an index into that list.
 * Searching calls findCR() on the controller, and the rows are rebuilt when the filtered list
 * changes.
 */
#include "infrastructure/component/molekul/systemdata/list_system_data_view.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/loading/circular_progress.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/systemdata/systemdata_rows.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One share per column, in the order of the four titles given to the delegate below.
const QList<qreal> kCustomerShares{2, 1, 1, 1};

// A missing figure gives "-", while a real zero still prints as "0,00". The Indonesian locale
// groups with dots and uses a decimal comma, so 1234.5 with " kWp" becomes "1.234,50 kWp".
QString customerFigure(const std::optional<double>& v, const char* unit) {
    if (!v) return QStringLiteral("-");
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(*v, 'f', 2) + QString::fromLatin1(unit);
}

}  // namespace

ListSystemDataView::ListSystemDataView(SystemdataController* controller, QWidget* parent)
    : QWidget(parent), c_(controller) {
    setObjectName(QStringLiteral("ListSystemDataView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* title = new KitLabel(QStringLiteral("System Data"));
    title->setObjectName(QStringLiteral("systemDataListTitle"));
    headingB1.copyWith(KitColor::darkText).applyTo(title);
    column->addWidget(title);

    // The search callback gets its own guarded copy, so it does nothing once the controller is
    // gone.
    QPointer<SystemdataController> c = c_;
    auto* search = new InputVeltaroSufix({.controller = controller ? controller->searchController : nullptr,
                                          .hint = QStringLiteral("Search"),
                                          .height = 48,
                                          .width = 300,
                                          .onSearch =
                                              [c] {
                                                  if (c) c->findCR();
                                              }});
    search->setObjectName(QStringLiteral("systemDataSearch"));
    if (search->searchButton()) search->searchButton()->setObjectName(QStringLiteral("systemDataSearchButton"));
    column->addWidget(search, 0, Qt::AlignLeft);

    auto* card = new QWidget;
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);
    list_ = new QListView;
    list_->setObjectName(QStringLiteral("systemDataCustomerList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    // Lets the view measure one row and use that size for the rest, which holds only while the
    // delegate gives the rows equal heights.
    list_->setUniformItemSizes(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    model_ = new SystemdataRowModel(list_);
    list_->setModel(model_);
    auto* delegate = new SystemdataRowDelegate(kCustomerShares, model_,
                                               {QStringLiteral("Site Name"), QStringLiteral("Sites"),
                                                QStringLiteral("Capacity"), QStringLiteral("Harvest Ratio")},
                                               list_);
    list_->setItemDelegate(delegate);
    header_ = new SystemdataHeading(list_, delegate);
    header_->setObjectName(QStringLiteral("systemDataCustomerHeader"));
    cardColumn->addWidget(header_);
    cardColumn->addWidget(list_, 1);
    noAccess_ = new KitLabel(SystemdataController::kNoAccess);
    noAccess_->setObjectName(QStringLiteral("systemDataNoAccess"));
    noAccess_->setAlignment(Qt::AlignCenter);
    regular4.copyWith(KitColor::grey).applyTo(noAccess_);
    // The list, this line and the ring have the same stretch, so whichever is visible fills the
    // card.
    cardColumn->addWidget(noAccess_, 1);
    busy_ = new CircularProgress(KitColor::brandRed, 36, 4);
    busy_->setObjectName(QStringLiteral("systemDataBusy"));
    cardColumn->addWidget(busy_, 1, Qt::AlignCenter);
    column->addWidget(new CardVeltaro({.child = card}), 1);

    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
        // The bound check covers a click on a row that the controller's list no longer has.
        if (!c_ || index.row() >= c_->listCRFilter.size()) return;
        c_->openCustomerReference(c_->listCRFilter.at(index.row()));
    });
    if (!controller) return;
    controller->listCRFilter.listen(this, [this] { showRows(); });
    controller->isLoading.listen(this, [this] { showState(); });
    controller->company.listen(this, [this] { showState(); });
    // Draws what the controller already holds, without waiting for a first change.
    showRows();
    showState();
}

// Uses `c_` unchecked, so it may run only with a live controller. The cells must keep the order of
// the delegate's titles: name, sites, capacity, ratio.
void ListSystemDataView::showRows() {
    QList<SystemdataRow> rows;
    for (const auto& r : c_->listCRFilter())
        rows.append({{r.siteName.value_or(QString()), r.sites ? QString::number(*r.sites) : QStringLiteral("-"),
                      customerFigure(r.capacity, " kWp"), customerFigure(r.harvestRatio, "")}});
    model_->setRows(std::move(rows));
}

// Loading wins over the other states, so the no-access line does not appear while the company may
// still be on its way. After loading, an empty company or a missing controller counts as no
// access.
void ListSystemDataView::showState() {
    const bool busy = c_ && c_->isLoading();
    const bool denied = !busy && (!c_ || c_->company().isEmpty());
    busy_->setVisible(busy);
    noAccess_->setVisible(denied);
    list_->setVisible(!busy && !denied);
    header_->setVisible(!busy && !denied);
}
