/*
 * Describes the commission tiers for the shared settings pages and supplies the percentage row of
 * their form. A tier stores a maximum and a percentage; the minimum shown is worked out from the
 * row before it. Editing first reads the tier through a coroutine and opens the form only when
 * that read succeeds and its row is still the open one. In the form, slider and text field meet in
 * the controller: edited.commisionPercentValue moves the slider, and a replaced commisionPercent
 * holder rebuilds the field.
 */
#include "infrastructure/component/molekul/settingadmin/view/commissionfee/commission_fee_pages.h"

#include "infrastructure/component/atom/slider/bubble_slider.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/extentions/money_figures.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/extentions/threedigit/whole_match_input_formatter.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace settingpages {

namespace {

using C = SettingadminController;

std::optional<double> commissionNumber(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    bool ok = false;
    const double value = text->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Whole rupiah or percent, halves away from zero; "-" for a missing or unreadable value.
QString commissionFigure(std::optional<double> value) {
    return value ? FormatNumber::convertToComa(std::round(*value), 0) : QStringLiteral("-");
}

// Display texts shared by the table cells and the delete line, so both show the same range for a
// tier.
struct CommissionCells {
    QString minimum, maximum, percent;
};

// Returns exactly one entry per loaded row, in list order, which d.rows relies on when it indexes
// both. Maximums of 1000, 5000, unreadable and 9000 give the ranges 0 to 1000, 1001 to 5000, 5001
// to "-" and "-" to 9000. Nothing is sorted here, so the ranges join up only if the list arrives
// in ascending order.
QList<CommissionCells> commissionCells(const C& c) {
    QList<CommissionCells> out;
    const auto& rows = c.listCommision();
    // The range starts over on every page: the first row shown begins at 0.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        std::optional<double> minimum = 0.0;
        if (i > 0) {
            const std::optional<double> before = commissionNumber(rows[i - 1].commissionAmount);
            // An unreadable maximum leaves the next minimum unknown; counting on from 0 would show
            // a range that is not stored.
            minimum = before ? std::optional<double>(*before + 1) : std::nullopt;
        }
        // A fraction keeps two decimals: 2.50 rounded to 3 would read as the tier above.
        const std::optional<QString> percent =
            rows[i].commissionPercent ? moneyfigure::percent(*rows[i].commissionPercent) : std::nullopt;
        out.append({commissionFigure(minimum), commissionFigure(commissionNumber(rows[i].commissionAmount)),
                    percent.value_or(QStringLiteral("-"))});
    }
    return out;
}

// Pointer and id are taken by value because the coroutine goes on after its caller has returned,
// when references could dangle.
QCoro::Task<> editCommission(QPointer<C> c, QString id) {
    if (!c) co_return;
    // The read opens the tier's row at once; the form opens only while it is still the open one.
    QCoro::Task<bool> read = c->fetchDetailCommision(id);
    // Taken after the read has started, since starting it opens the row this ticket has to belong
    // to; a ticket taken earlier would stand for the row before.
    const qb::RecordTicket life = c->editedRow.ticket();
    const bool loaded = co_await std::move(read);
    // Only the stored row opens the form: an update over other values would overwrite it.
    if (!life.lives() || !loaded) co_return;
    // Reached only with the stored tier loaded. A failed or overtaken read leaves these three
    // values untouched, so the list stays in view.
    c->subIndex = 1;
    c->isEdit = true;
    c->idCommision = id;
}

TableDesc describeCommission() {
    TableDesc d;
    d.key = QStringLiteral("commissionFee");
    d.title = QStringLiteral("Commission Fee");
    d.addLabel = QStringLiteral("Add Value");
    d.deleteHeading = QStringLiteral("Delete Commission Rate");
    d.addTitle = QStringLiteral("Add Value");
    d.editTitle = QStringLiteral("Edit Value");
    d.trailName = QStringLiteral("Commission Fee");
    d.trailAdd = QStringLiteral(" / Add Value");
    d.trailEdit = QStringLiteral(" / Edit Value");
    d.columns = {{QStringLiteral("MInimum Range Value (IDR)"), 1},
                 {QStringLiteral("Maximum Range Value (IDR)"), 1},
                 {QStringLiteral("Commission Percentage"), 1}};
    d.search = [](C& c) -> TextFieldHolder& { return c.searchController; };
    d.page = [](C& c) -> qb::Rx<int>& { return c.pageCommision; };
    d.selectedId = [](C& c) -> qb::Rx<QString>& { return c.idCommision; };
    d.meta = [](C& c) -> const qb::Rx<PageMeta>& { return c.metaCommision; };
    d.rowsChanged = [](C& c) { return c.listCommision.signal(); };
    d.cells = [](C& c) {
        QList<QStringList> out;
        for (const CommissionCells& r : commissionCells(c)) out.append({r.minimum, r.maximum, r.percent});
        return out;
    };
    // The delete line: the range and the stored percentage with ".00" read as "%".
    d.rows = [](C& c) {
        QList<NameDescRow> out;
        // Computed once before the loop; the cells match rows index by index because both come
        // from the same list.
        const QList<CommissionCells> cells = commissionCells(c);
        const auto& rows = c.listCommision();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Works on a copy, as replace changes the string in place and the row is const. "5.00"
            // becomes "5%", giving a line such as "0 - 1000 - 5%".
            const QString percent = rows[i].commissionPercent
                                        ? QString(*rows[i].commissionPercent).replace(QStringLiteral(".00"), QStringLiteral("%"))
                                        : QStringLiteral("-");
            out.append({rows[i].id.value_or(QString()),
                        cells[i].minimum + QStringLiteral(" - ") + cells[i].maximum + QStringLiteral(" - ") + percent,
                        QString()});
        }
        return out;
    };
    d.load = [](C& c) { return c.fetchListCommision(); };
    d.add = [](C& c) { return c.fetchAddCommision(); };
    d.edit = [](C& c) { return c.fetchUpdateCommision(); };
    d.remove = [](C& c, QString id) { return c.fetchDeleteCommision(std::move(id)); };
    d.onAdd = [](C& c) {
        c.commisionAmount.renew();
        c.commisionPercent.renew();
    };
    // The handler does not wait for the task: it runs up to its first suspension here and finishes
    // once the reply is in.
    d.onEdit = [](C& c, const NameDescRow& row) { editCommission(QPointer<C>(&c), row.id); };
    d.fields = [](QVBoxLayout* fields, C* c, QWidget*) {
        auto* idr = new KitLabel(QStringLiteral("IDR"));
        regular4.copyWith(KitColor::darkText).applyTo(idr);
        auto* amount = new InputVeltaroText(
            {.controller = c ? c->commisionAmount.current() : nullptr,
             .label = QStringLiteral("Maximum Range Value"),
             .hint = QStringLiteral("0"),
             .width = 0,
             .keyboardType = KeyboardType::Number,
             .maxLines = 1,
             .inputFormatters = {FilteringTextInputFormatter::digitsOnly(), DigitSplitterInputFormatter::shared()},
             .prefix = idr});
        amount->setObjectName(QStringLiteral("commissionFeeAmountField"));
        fields->addWidget(amount);
        fields->addWidget(new CommissionPercentRow(c));
    };
    return d;
}

}  // namespace

const TableDesc& commissionFeeTable() {
    // Built on the first call and reused afterwards.
    static const TableDesc desc = describeCommission();
    return desc;
}

// Field and slider are set up before valueChanged is connected, so showing the starting value does
// not write it back to the controller.
CommissionPercentRow::CommissionPercentRow(SettingadminController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("commissionFeePercentRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    auto* caption = new KitLabel(QStringLiteral("Commission Percentage"));
    caption->setObjectName(QStringLiteral("commissionFeePercentCaption"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(caption);
    left->addWidget(caption);
    slider_ = new BubbleSlider;
    slider_->setObjectName(QStringLiteral("commissionFeeSlider"));
    slider_->setRange(0, 100);
    slider_->setCursor(Qt::PointingHandCursor);
    left->addWidget(slider_);
    row->addLayout(left, 1);
    fieldSlot_ = new QHBoxLayout;
    fieldSlot_->setContentsMargins(0, 0, 0, 0);
    row->addLayout(fieldSlot_);
    buildField();
    followValue();
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        // Comes before the check below, so the bubble also follows moves made by followValue.
        slider_->setBubbleText(QString::number(value));
        if (placing_ || !controller_) return;
        // A move writes both: the field gets a new holder with the number (0 included).
        controller_->edited.commisionPercentValue.set(controller_->edited.ticket(), value);
        SettingadminController::renewField(controller_->commisionPercent, QString::number(value));
    });
    // Without a controller the row stays at 0 and there is nothing to listen to.
    if (!controller_) return;
    controller_->edited.commisionPercentValue.listen(this, [this] { followValue(); });
    // A move of the slider reaches the field this way: the new holder announces itself and the
    // field is built again around it.
    connect(&controller_->commisionPercent, &TextFieldHolder::replaced, this, [this] { buildField(); });
}

void CommissionPercentRow::followValue() {
    const int value = controller_ ? controller_->edited.commisionPercentValue() : 0;
    // Marks the move as coming from the value and not from the user. Without it a stored 150,
    // clamped to 100 for the slider, would be written back as 100.
    placing_ = true;
    // A stored percentage above 100 puts the slider at its end.
    slider_->setValue(std::clamp(value, 0, 100));
    // Set by hand because setValue emits no signal when the slider already stands there, and on
    // the first call the handler is not connected yet.
    slider_->setBubbleText(QString::number(slider_->value()));
    placing_ = false;
}

// Runs once at construction and again when the holder is replaced. The old field is removed
// through the event loop, as it may still be in the middle of an event.
void CommissionPercentRow::buildField() {
    if (field_) field_->deleteLater();
    // The callback captures this pointer and not the row. Typing 30 sets the shared value and
    // moves the slider under placing_, so the holder is not renewed and the field is not rebuilt
    // under the cursor.
    QPointer<SettingadminController> c = controller_;
    field_ = new InputVeltaroText({.controller = c ? c->commisionPercent.current() : nullptr,
                                   .hideLabel = true,
                                   .hint = QStringLiteral("e.g. 5"),
                                   .width = 250,
                                   .keyboardType = KeyboardType::Number,
                                   .maxLines = 1,
                                   .textAlign = Qt::AlignRight,
                                   .inputFormatters = {FilteringTextInputFormatter::digitsOnly(),
                                                       DigitSplitterInputFormatter::shared(),
                                                       WholeMatchInputFormatter::percent()},
                                   .onChanged =
                                       [c](const QString& text) {
                                           // An emptied field leaves the slider where it is.
                                           if (c && !text.isEmpty()) c->edited.commisionPercentValue.set(c->edited.ticket(), text.toInt());
                                       },
                                   .unitBox = true,
                                   .unitText = QStringLiteral("%"),
                                   .unitWidth = 50});
    field_->setObjectName(QStringLiteral("commissionFeePercentField"));
    field_->setFixedWidth(250);
    // Aligned to the bottom, so the field sits beside the slider and not beside the caption above
    // it.
    fieldSlot_->addWidget(field_, 0, Qt::AlignBottom);
}

}  // namespace settingpages
