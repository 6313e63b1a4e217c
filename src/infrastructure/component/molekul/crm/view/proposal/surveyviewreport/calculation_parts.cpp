/*
 * Builds the calculation page of a building from its host's fields, either read-only or editable.
 * page() stacks the band, the name row and a scrolling column of three sections, the first holding
 * the roof row, Summary and AttachmentGrid. The input fields are bound to controllers the host
 * holds, so the widgets keep only pointers and roof indexes into its lists. Typing in a roof's
 * number fields refills Summary, while a changed roof list or a replaced controller calls the
 * redraw given to onChange(), which has to build the page again.
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/calculation_parts.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/tap/tap_area.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kRoofWidth = 240;
constexpr int kRoofRowHeight = 300;
constexpr int kGridInset = 16;

QLabel* partLabel(const QString& t, TextStyle style, const char* name) {
    auto* l = new KitLabel(t);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

// Reads a number typed with dots as group separators: "1.250" gives 1250. A null field, an empty
// text or one that does not parse, such as "12,5", counts as 0, so one unfinished field does not
// spoil the figures.
double groupedNumber(const BuildingReportHost::TextField& field) {
    if (!field) return 0;
    bool ok = false;
    const double v = QString(field->text()).remove(u'.').trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

// A tile that answers a click: the "Add Roof" tile and the attachments' "+".
class TapTile : public TapArea {
public:
    explicit TapTile(std::function<void()> onTap) : TapArea(std::move(onTap)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(KitColor::lightGrey), 1));
        p.setBrush(QColor::fromRgba(KitColor::white));
        // The half-pixel inset centres the one-pixel pen inside the widget, so the border is not
        // clipped at the edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

}  // namespace

namespace calculationparts {

// The number of roofs that can be drawn: the host's length, cut to the shortest of the three lists
// and never below 0. A length of 3 with lists of 3, 2 and 3 entries gives 2. Loops bounded by this
// count may therefore index all three lists without a further check.
int roofCount(BuildingReportHost& host) {
    const qsizetype lists = qMin(host.pvPanel()().size(), qMin(host.quantityPv()().size(), host.descPv()().size()));
    return int(qBound<qsizetype>(0, qsizetype(host.roofsLength()()), lists));
}

QString piecesText(double pieces) {
    // Whole numbers are printed through qint64, and the 1e15 limit keeps that cast within range.
    // Larger or fractional values are printed with up to 15 significant digits instead.
    QString t = pieces == std::floor(pieces) && std::abs(pieces) < 1e15 ? QString::number(qint64(pieces)) + QStringLiteral(".0")
                                                                         : QString::number(pieces, 'g', 15);
    return QStringLiteral("(") + t.remove(QStringLiteral(".0")) + QStringLiteral(" pcs)");
}

// Multiplies the two number fields of one roof: "550" and "1.200" give 550 * 1200 = 660000, which
// Summary divides by 1000 before formatting. An index outside either list gives 0.
double roofWatts(BuildingReportHost& host, int index) {
    if (index < 0 || index >= host.pvPanel()().size() || index >= host.quantityPv()().size()) return 0;
    return groupedNumber(host.pvPanel()().at(index)) * groupedNumber(host.quantityPv()().at(index));
}

// Makes a new widget on each call, since every section without data needs its own: a widget can
// sit in only one parent.
QWidget* noData() {
    auto* blank = new ScreenBlank({.title = QStringLiteral("No data "),
                                   .desc = QStringLiteral("Please fill the form in edit mode first"),
                                   .icon = QStringLiteral("assets/icons/ic_no_data_calculation.svg"),
                                   .iconWidth = 80});
    blank->setObjectName(QStringLiteral("calculationNoData"));
    blank->setMinimumHeight(200);
    return blank;
}

// Only the card carries `name`; the title label has the same object name in every section, so a
// lookup of the title has to start at its card.
QWidget* section(const QString& title, const char* name, QWidget* content) {
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(16, 12, 16, 16);
    v->setSpacing(12);
    v->addWidget(partLabel(title, headingSemi3.copyWith(KitColor::darkText), "calculationSectionTitle"));
    v->addWidget(content);
    auto* card = new CardVeltaro({.child = body});
    card->setObjectName(QString::fromLatin1(name));
    return card;
}

// Makes one input for the page, bound to `controller`. A number field is right-aligned and takes
// digits only, and `groupDigits` has an effect only there. An empty unit leaves out the unit box.
InputVeltaroText* field(const FieldSpec& spec, TextEditingController* controller, bool editable, const QString& name,
                        std::function<void()> onChanged, bool groupDigits) {
    InputVeltaroText::Options o{.controller = controller,
                                .label = spec.label,
                                .hint = spec.hint,
                                .width = 0,
                                .readOnly = !editable,
                                // Shown only, a long free text wraps; typed, it scrolls in its line.
                                .maxLines = editable ? 1 : spec.maxLines,
                                .optional = true};
    if (spec.number) {
        o.keyboardType = KeyboardType::Number;
        o.textAlign = Qt::AlignRight;
        // The digit filter has to come before the splitter: run after it, the filter would strip
        // the separators the splitter had just put in.
        o.inputFormatters = {FilteringTextInputFormatter::digitsOnly()};
        if (groupDigits) o.inputFormatters.append(DigitSplitterInputFormatter::shared());
    }
    // The input reports its new text, but `onChanged` takes no argument, so the text is dropped
    // here; a listener reads the controller instead. An empty function is not wrapped, which
    // leaves the option unset.
    if (onChanged) o.onChanged = [onChanged = std::move(onChanged)](const QString&) { onChanged(); };
    if (!spec.unit.isEmpty()) {
        o.unitBox = true;
        o.unitText = spec.unit;
    }
    auto* f = new InputVeltaroText(o);
    f->setObjectName(name);
    // A long text reads from its start.
    if (auto* line = qobject_cast<QLineEdit*>(f->editor())) line->setCursorPosition(0);
    return f;
}

namespace {
// Equal stretch factors give both widgets the same share of the width, whatever their content.
QWidget* pair(QWidget* left, QWidget* right) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);
    h->addWidget(left, 1);
    h->addWidget(right, 1);
    return w;
}
}  // namespace

// current() is read once, when the row is built. If a holder later replaces its controller, this
// row still shows the old one; onChange() listens to `replaced` so that the page is built again
// with the new one. No change callback is passed, as the cables do not enter Summary.
QWidget* cableRow(BuildingReportHost& host, bool editable, bool groupDigits) {
    const FieldSpec dc{QStringLiteral("Quantity of PV DC Cable"), QStringLiteral("e.g. 30"), QStringLiteral("meters"), true};
    const FieldSpec ac{QStringLiteral("Quantity of PV AC Cable"), QStringLiteral("e.g. 30"), QStringLiteral("meters"), true};
    return pair(field(dc, host.dcCable().current(), editable, QStringLiteral("calculationDcCable"), {}, groupDigits),
                field(ac, host.acCable().current(), editable, QStringLiteral("calculationAcCable"), {}, groupDigits));
}

// The inverter type is free text, so `groupDigits` goes only to the quantity.
QWidget* inverterRow(BuildingReportHost& host, const QString& typeHint, bool editable, bool groupDigits) {
    const FieldSpec type{QStringLiteral("Inverter Type"), typeHint, {}, false};
    const FieldSpec qty{QStringLiteral("Quantity of Inverter"), QStringLiteral("e.g. 30"), QStringLiteral("pcs"), true};
    return pair(field(type, host.inverterType().current(), editable, QStringLiteral("calculationInverterType")),
                field(qty, host.inverterQty().current(), editable, QStringLiteral("calculationInverterQty"), {}, groupDigits));
}

// Lays out one card for each roof, side by side in a horizontal scroller. The index of a roof is
// fixed in its object names and its remove callback, so after a roof is added or removed the row
// has to be rebuilt rather than patched; onChange() listens to the length and the lists for that.
QWidget* roofRow(BuildingReportHost& host, const RoofRowOptions& o) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("calculationRoofs"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* roofs = new QWidget;
    auto* row = new QHBoxLayout(roofs);
    row->setContentsMargins(0, 0, 0, 8);
    row->setSpacing(12);
    const int count = roofCount(host);
    for (int i = 0; i < count; ++i) {
        auto* body = new QWidget;
        auto* rv = new QVBoxLayout(body);
        rv->setContentsMargins(12, 10, 12, 12);
        rv->setSpacing(4);
        auto* head = new QHBoxLayout;
        head->addWidget(partLabel(QStringLiteral("Roof ") + QString::number(i + 1), headingSemi5.copyWith(KitColor::darkText),
                                  "roofTitle"),
                        1);
        if (o.editable) {
            auto* close = new QToolButton;
            close->setObjectName(QStringLiteral("roofRemove%1").arg(i));
            close->setAutoRaise(true);
            close->setCursor(Qt::PointingHandCursor);
            close->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_window_close.svg"), 16, KitColor::argb(KitColor::darkText))));
            close->setIconSize(QSize(16, 16));
            // The index and the callback are captured by value, because `o` need not outlive this
            // call. With the button as context, the connection ends when the button is destroyed.
            QObject::connect(close, &QToolButton::clicked, close, [f = o.onRemove, i] {
                if (f) f(i);
            });
            head->addWidget(close);
        }
        rv->addLayout(head);
        // `i` stays below roofCount(), so it is valid in all three lists. The field gets a raw
        // pointer, and the smart pointer in the host's list keeps the ownership.
        rv->addWidget(field(kPvPanels, host.pvPanel()().at(i).get(), o.editable, QStringLiteral("roofPvPanel%1").arg(i),
                            o.onValueChanged, o.groupDigits));
        rv->addWidget(field(kQuantityPv, host.quantityPv()().at(i).get(), o.editable, QStringLiteral("roofQuantityPv%1").arg(i),
                            o.onValueChanged, o.groupDigits));
        // The description takes no part in the power or the piece count, so it reports no change.
        rv->addWidget(field(kDescPv, host.descPv()().at(i).get(), o.editable, QStringLiteral("roofDescPv%1").arg(i)));
        rv->addStretch(1);
        auto* card = new CardVeltaro({.child = body});
        card->setObjectName(QStringLiteral("roofCard%1").arg(i));
        card->setFixedWidth(kRoofWidth);
        row->addWidget(card);
    }
    if (o.editable) {
        // Added after the loop, so the tile stands behind the last roof; without any roofs it is
        // the only thing in the row.
        auto* add = new TapTile(o.onAdd);
        add->setObjectName(QStringLiteral("calculationAddRoof"));
        add->setFixedWidth(kRoofWidth);
        auto* av = new QVBoxLayout(add);
        av->addStretch(1);
        auto* icon = new KitLabel;
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_addengginer.svg"), 64, KitColor::argb(KitColor::darkText), 2.0));
        av->addWidget(icon);
        auto* caption = partLabel(QStringLiteral("Add Roof"), headingSemi5.copyWith(KitColor::darkText), "calculationAddRoofText");
        caption->setAlignment(Qt::AlignCenter);
        av->addWidget(caption);
        av->addStretch(1);
        row->addWidget(add);
    }
    // Takes up the spare width, so a few cards stay at the left instead of being spread out.
    row->addStretch(1);
    // The scroll area takes ownership of `roofs`. The widget is handed over only after its layout
    // is filled, so its size is known when it is placed.
    scroll->setWidget(roofs);
    // Nothing to show keeps no empty band.
    scroll->setFixedHeight(count > 0 || o.editable ? kRoofRowHeight : 0);
    return scroll;
}

// ---- Summary ----

Summary::Summary(BuildingReportHost& host, QWidget* parent) : QWidget(parent), host_(host), hostObject_(host.hostObject()) {
    setObjectName(QStringLiteral("calculationSummary"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(12, 10, 12, 12);
    v->setSpacing(8);
    v->addWidget(partLabel(QStringLiteral("Summary"), headingSemi5.copyWith(KitColor::darkText), "summaryTitle"));
    v->addWidget(buildingband::divider());
    rows_ = new QVBoxLayout;
    rows_->setSpacing(6);
    v->addLayout(rows_);
    outer->addWidget(new CardVeltaro({.child = body}));
    // refill() reads through the reference `host_`, which cannot tell whether the host still
    // exists. A null `hostObject_` therefore stops a late notification before it touches the host.
    const auto again = [this] {
        if (hostObject_) refill();
    };
    host.totalPvPanel().listen(this, again);
    host.totalQuantityPv().listen(this, again);
    // The lines follow the fields of the roofs drawn now; the page redraws when the roofs change.
    const int count = roofCount(host);
    // Both factors of each roof's power trigger a refill. These connections are made only here, so
    // a roof added later is not followed by this Summary; a new one has to be made. A null
    // controller is skipped, and its value counts as 0 in roofWatts().
    for (int i = 0; i < count; ++i)
        for (const auto* f : {host.pvPanel()().at(i).get(), host.quantityPv()().at(i).get()})
            if (f) connect(f, &TextEditingController::textChanged, this, again);
    refill();
}

// Rebuilds every line instead of updating labels, so it can run any number of times. It leaves the
// connections made in the constructor alone.
void Summary::refill() {
    // A layout item does not own its widget, so both are deleted. The widget can go at once,
    // without deleteLater(): the rows hold only labels, and none of their signals leads here.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int count = roofCount(host_);
    for (int i = 0; i < count; ++i) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("summaryRow%1").arg(i));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(partLabel(QStringLiteral("PV System Roof ") + QString::number(i + 1), regular6.copyWith(KitColor::darkText),
                               "summaryRoofLabel"));
        h->addStretch(1);
        // A roof with 12 panels of 450 gives 5400, so 5.4 is passed on for formatting. An empty
        // field gives 0, and the roof keeps its line.
        h->addWidget(partLabel(FormatNumber::convertToKwp(roofWatts(host_, i) / 1000), headingSemi6.copyWith(KitColor::darkText),
                               "summaryRoofPower"));
        rows_->addWidget(row);
    }
    auto* total = new QWidget;
    total->setObjectName(QStringLiteral("summaryTotal"));
    total->setAutoFillBackground(true);
    QPalette tp = total->palette();
    tp.setColor(QPalette::Window, KitColor::withOpacity(KitColor::greyShade, 0.2));
    total->setPalette(tp);
    auto* h = new QHBoxLayout(total);
    h->setContentsMargins(10, 8, 10, 8);
    // The figures at the right are two lines high; the top alignment keeps this label level with
    // the first of them.
    h->addWidget(partLabel(QStringLiteral("Total All PV Systems "), headingSemi6.copyWith(KitColor::darkText), "summaryTotalLabel"),
                 0, Qt::AlignTop);
    h->addStretch(1);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(0);
    // Both totals are the host's own values, not sums of the rows above. The rows follow the typed
    // text at once, while the total changes only when the host updates its values, which is why
    // the constructor listens to them as well.
    auto* power = partLabel(FormatNumber::convertToKwp(host_.totalPvPanel()() / 1000), headingB5.copyWith(KitColor::brandRed),
                            "summaryTotalPower");
    power->setAlignment(Qt::AlignRight);
    auto* pieces = partLabel(piecesText(host_.totalQuantityPv()()), regular7.copyWith(KitColor::darkText), "summaryTotalPieces");
    pieces->setAlignment(Qt::AlignRight);
    figures->addWidget(power);
    figures->addWidget(pieces);
    h->addLayout(figures);
    rows_->addWidget(total);
}

// ---- AttachmentGrid ----

AttachmentGrid::AttachmentGrid(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(QStringLiteral("calculationAttachments"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new DashedFrame({.margin = kGridInset});
    frame->setObjectName(QStringLiteral("calculationAttachmentsBox"));
    frame->setFixedHeight(kHeight);
    // The area has no layout: placeTiles() sets the geometry of its children by hand. The event
    // filter tells the grid when the frame gives the area another size, which need not come with a
    // resize of the grid itself.
    area_ = new QWidget;
    area_->setObjectName(QStringLiteral("calculationAttachmentsGrid"));
    area_->installEventFilter(this);
    frame->body()->addWidget(area_, 1);
    outer->addWidget(frame);

    // Only the first kThumbnails files get a tile; the rest are merely counted in the veil of the
    // last one. With kThumbnails at 5, eight files give five tiles, and the fifth is covered with
    // "+3".
    const int shown = int(qMin<qsizetype>(o_.urls.size(), kThumbnails));
    for (int i = 0; i < shown; ++i) {
        const bool fifth = i == kThumbnails - 1;
        auto* tile = new MediaTile({.url = o_.urls[i],
                                    .cacheGroup = surveymedia::kCacheGroup,
                                    // A picture drawn small (50 by 50 on a job) has no room for
                                    // the failure text: its icon says it.
                                    .failed = fifth                ? MediaTile::Failed::Plain
                                              : o_.pictureSide > 0 ? MediaTile::Failed::Icon
                                                                   : MediaTile::Failed::IconAndText,
                                    .radius = 8,
                                    .onTap =
                                        [f = o_.onTap, i] {
                                            if (f) f(i);
                                        }},
                                   area_);
        tile->setObjectName(QStringLiteral("calculationThumbnail%1").arg(i));
        // picture() is null for a file that is not shown as a picture, so only real pictures are
        // fixed to the small size. The fifth tile is left out and keeps its picture at the tile's
        // own size.
        if (!fifth && o_.pictureSide > 0 && tile->picture()) {
            tile->picture()->setFixedSize(o_.pictureSide, o_.pictureSide);
            tile->layout()->setAlignment(tile->picture(), Qt::AlignCenter);
        }
        // With exactly kThumbnails files nothing is hidden, so the last tile stays without a veil.
        if (fifth && o_.urls.size() > kThumbnails) tile->setVeil(QStringLiteral("+%1").arg(o_.urls.size() - kThumbnails));
        tile->load();
        tiles_ << tile;
    }
    if (o_.addTile) {
        auto* plus = new TapTile(o_.onAdd);
        // No layout adopts this tile, so it gets its parent by hand. As this happens before the
        // area is first shown, the tile appears together with it.
        plus->setParent(area_);
        plus->setObjectName(QStringLiteral("calculationAddAttachment"));
        auto* v = new QVBoxLayout(plus);
        auto* sign = partLabel(QStringLiteral("+"), TextStyle{40, QFont::Normal, KitColor::darkText}, "calculationAddAttachmentSign");
        sign->setAlignment(Qt::AlignCenter);
        v->addWidget(sign);
        plus_ = plus;
    }
}

// The ratio is width to height: at 2, a column 200 wide gives a tile 100 high. The limits are
// exclusive, so a window of exactly 1560 still gets 1.5 and one of 1150 gets 1.
qreal AttachmentGrid::tileRatio(int windowWidth) {
    if (windowWidth > 1560) return 2;
    if (windowWidth > 1150) return 1.5;
    return 1;
}

// Sets every tile anew, so the earlier mark goes without being remembered. An index that matches
// no tile, such as -1, clears all marks, and so does the index of the last thumbnail.
void AttachmentGrid::markSelected(int index) {
    // The fifth is never tinted.
    for (int i = 0; i < tiles_.size(); ++i) tiles_[i]->setSelected(i == index && i < kThumbnails - 1);
}

void AttachmentGrid::placeTiles() {
    // The top-level window changes when the grid is put into a page or moved to another. The
    // filter moves along with it, so the old window no longer triggers a placement. The grid does
    // not filter itself when it is its own window.
    if (window() != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        if (watchedWindow_ && watchedWindow_ != this) watchedWindow_->installEventFilter(this);
    }
    const int width = area_->width();
    // The gaps, one fewer than the columns, come off before the width is divided. The minimum of 1
    // keeps the size positive while the area is still narrower than its gaps.
    const qreal column = qMax<qreal>(1, (width - kSpacing * (kColumns - 1)) / qreal(kColumns));
    const qreal ratio = tileRatio(watchedWindow_ ? watchedWindow_->width() : width);
    // The box does not scroll: a tile is at most as tall as the box allows.
    const int height = qMax(1, int(qMin<qreal>(column / ratio, area_->height())));
    QList<QWidget*> cells;
    for (auto* t : tiles_) cells << t;
    // The "+" tile comes last and takes the column after the thumbnails.
    if (plus_) cells << plus_;
    // Each position is computed from the unrounded column width and cut to whole pixels only here,
    // so rounding does not add up from tile to tile.
    for (int i = 0; i < cells.size(); ++i) cells[i]->setGeometry(int(i * (column + kSpacing)), 0, int(column), height);
}

// The window is watched besides the area because tileRatio() depends on the window's width, which
// can pass a limit while the area keeps its size. The base class's answer is returned, so the
// watched widgets still receive their resize.
bool AttachmentGrid::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Resize && (watched == area_ || watched == watchedWindow_)) placeTiles();
    return QWidget::eventFilter(watched, e);
}

// During construction the grid is usually not yet inside its page, so window() would not be the
// final one. By the time it is shown the real window is known and can be watched.
void AttachmentGrid::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    placeTiles();
}

// ---- the page card ----

QStringList attachmentUrls(BuildingReportHost& host) {
    // An image without an address stays in the list as an empty text. Positions therefore match
    // the host's image list, and the index a tile passes to `onTap` points to the same image
    // there.
    QStringList urls;
    for (const auto& image : host.pvImage()()) urls << image.image.value_or(QString());
    return urls;
}

QStringList savedAttachmentUrls(BuildingReportHost& host) {
    QStringList urls = attachmentUrls(host);
    // Drops the images without an address, so later entries move up: "a", "", "b" becomes "a",
    // "b", and "b" goes from index 2 to 1. An index from the grid must not be used on this list
    // when such gaps exist.
    urls.removeAll(QString());
    return urls;
}

// Builds the whole card anew from the host's present state and connects no redraw; the caller does
// that through onChange(). The returned card has no parent, so the caller has to place it.
Page page(BuildingReportHost& host, const PageOptions& o) {
    Page out;
    auto* inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(buildingband::build(host, o.numbering));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    header->setSpacing(10);
    header->addWidget(partLabel(host.buildingDetail()().name.value_or(QString()), headingB3.copyWith(KitColor::darkText),
                                "calculationBuildingName"),
                      1);
    for (QWidget* action : o.actions) header->addWidget(action);
    v->addLayout(header);
    v->addWidget(buildingband::divider());

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("calculationScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* cards = new QWidget;
    auto* cv = new QVBoxLayout(cards);
    cv->setContentsMargins(16, 16, 16, 16);
    cv->setSpacing(16);
    // An editable page shows its fields even before anything is saved. A read-only one without
    // calculation data shows the "No data" view in all three sections.
    const bool shown = o.editable || host.calculationSurveyData()();
    QWidget* array = nullptr;
    if (shown) {
        array = new QWidget;
        auto* av = new QVBoxLayout(array);
        av->setContentsMargins(0, 0, 0, 0);
        av->setSpacing(12);
        // Works on a copy so that the page's own `editable` decides, whatever the caller left in
        // the roof options.
        RoofRowOptions roofs = o.roofs;
        roofs.editable = o.editable;
        av->addWidget(roofRow(host, roofs));
        av->addWidget(new Summary(host));
        // The grid is assigned only in this branch, so a page without data creates none for the
        // caller to mark or measure.
        out.grid = new AttachmentGrid(
            {.urls = attachmentUrls(host),
             .addTile = o.editable,
             .pictureSide = o.attachmentPictureSide,
             .onTap = o.onAttachmentTap,
             .onAdd = o.onAttachmentAdd});
        av->addWidget(out.grid);
    }
    cv->addWidget(section(QStringLiteral("Estimated PV Array"), "calculationArrayCard", shown ? array : noData()));
    cv->addWidget(section(QStringLiteral("Estimated PV Cable"), "calculationCableCard",
                          shown ? cableRow(host, o.editable, o.roofs.groupDigits) : noData()));
    cv->addWidget(section(QStringLiteral("Inverter Type"), "calculationInverterCard",
                          shown ? inverterRow(host, o.inverterHint, o.editable, o.roofs.groupDigits) : noData()));
    cv->addStretch(1);
    scroll->setWidget(cards);
    v->addWidget(scroll, 1);

    auto* card = new CardVeltaro({.child = inner});
    card->setObjectName(QStringLiteral("calculationPageCard"));
    out.card = card;
    return out;
}

QVBoxLayout* frame(QWidget* page, BuildingReportHost& host, const QString& title, GlobalAppBar** appBar) {
    // Captures the title by value, since the listener below still uses it after this function has
    // returned.
    const auto heading = [title](BuildingReportHost& h) { return title + QStringLiteral(" / Survey Result / ") + h.nameCategorySurvey()(); };
    QVBoxLayout* box = buildingband::pageFrame(page, heading(host), appBar);
    // The guard becomes null when the bar is destroyed, and the listener then does nothing.
    // Without `appBar` it is null from the start: the title is set once and does not follow a
    // later change of category.
    QPointer<GlobalAppBar> bar = appBar ? *appBar : nullptr;
    host.nameCategorySurvey().listen(page, [&host, bar, heading] {
        if (bar) bar->titleLabel()->setText(heading(host));
    });
    return box;
}

// Typing is deliberately absent from these triggers: a redraw replaces the input fields, which
// would take the cursor away in the middle of a word. Summary listens to the text itself.
// Replacing a list or a controller does redraw, because the fields on the page would otherwise
// stay bound to the old controllers.
void onChange(BuildingReportHost& host, QObject* context, const std::function<void()>& redraw) {
    buildingband::onBandChange(host, context, redraw);
    host.calculationSurveyData().listen(context, redraw);
    host.roofsLength().listen(context, redraw);
    host.pvPanel().listen(context, redraw);
    host.quantityPv().listen(context, redraw);
    host.descPv().listen(context, redraw);
    for (TextFieldHolder* h : {&host.dcCable(), &host.acCable(), &host.inverterType(), &host.inverterQty()})
        QObject::connect(h, &TextFieldHolder::replaced, context, redraw);
}

}  // namespace calculationparts
