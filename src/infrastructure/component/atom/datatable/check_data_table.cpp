/*
 * Builds a table widget whose cells are painted by one delegate according to their column's kind,
 * with real child widgets only for action and picture cells. Rows enter through setRows(), which
 * replaces the model's rows, measures the columns, shares out the widths, places the "No data"
 * panel and then makes the widgets of the rows in sight. The view calls back into its host on
 * resizing and scrolling, so widths and widgets follow the viewport. Painting and measuring use
 * the same paddings, so a change to one has to be made in the other.
 */
#include "infrastructure/component/atom/datatable/check_data_table.h"

#include "infrastructure/component/atom/image/network_picture.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Also the width layoutColumns() sets for model column 0 when the table has ticks.
constexpr int kTickWidth = 52;
constexpr int kHeaderHeight = 48;
constexpr int kTableMargin = 12;      // before the first and after the last column
constexpr int kSpacing = 12;     // between columns
constexpr QSize kPill{75, 20};
constexpr QRgb kInactive = 0xFF6D6D6D;
constexpr int kBoxWidth = 80;

// Shared by the delegate, the header and headerTickRect(), so that all three agree on the place.
// The +1 makes up for center() rounding down: in a cell 52 high starting at 0 the centre is 25,
// the box covers 17 to 34, and 17 pixels stay free above and below.
QRect tickBox(const QRect& cell) {
    const int side = 18;
    return QRect(cell.left() + kTableMargin, cell.center().y() - side / 2 + 1, side, side);
}

void drawTick(QPainter* p, const QRect& box, Qt::CheckState state) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the edges on pixel centres, which keeps antialiased lines sharp.
    const QRectF r = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    if (state == Qt::Unchecked) {
        p->setPen(QPen(KitColor::argb(KitColor::darkText), 2));
        // The pen is 2 wide and reaches 1 to either side of its path, so the path moves in by 1 to
        // keep the stroke inside the box.
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
    } else {
        p->setPen(Qt::NoPen);
        p->setBrush(KitColor::argb(KitColor::brandRed));
        p->drawRoundedRect(r, 2, 2);
        p->setPen(QPen(KitColor::argb(KitColor::white), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (state == Qt::Checked) {
            const QPolygonF mark{QPointF(r.left() + 4, r.center().y()), QPointF(r.left() + 7.5, r.bottom() - 4.5),
                                 QPointF(r.right() - 3.5, r.top() + 4.5)};
            p->drawPolyline(mark);
        } else {
            // Partially checked, which only the header passes in: a bar instead of the check mark.
            p->drawLine(QPointF(r.left() + 4, r.center().y()), QPointF(r.right() - 4, r.center().y()));
        }
    }
    p->restore();
}

// A cell's content area: half the column spacing on each side, the table's margin before the
// first column of a table without ticks.
QRect cellInner(const QRect& cell, bool firstOfUnticked) {
    // An ordinary cell 100 wide keeps 88 for its content (6 off each side); the first one of a
    // table without ticks keeps 82 (12 and 6). cellWidget() repeats these insets for its layout.
    return cell.adjusted(firstOfUnticked ? kTableMargin : kSpacing / 2, 0, -kSpacing / 2, 0);
}

// Paints each cell straight from the model's roles and the column's kind, without the base class's
// drawing, so neither selection nor focus shows. Action and Picture cells get just the dividing
// line here, because a widget lies over them.
class CheckDelegate : public QStyledItemDelegate {
public:
    CheckDelegate(const CheckTableModel* model, int rowHeight, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), rowHeight_(rowHeight) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        // Drawn before the branches, so that tick cells and widget cells have the line under the
        // row too.
        p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), KitColor::argb(KitColor::lightGrey));
        const bool ticks = model_->hasTicks();
        if (ticks && index.column() == 0) {
            // A row is ticked or not; anything but Checked counts as unticked.
            drawTick(p, tickBox(r), index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Checked : Qt::Unchecked);
            return;
        }
        // Back from the model's column to the caller's: with ticks, model column 1 is the caller's
        // column 0.
        const int column = index.column() - (ticks ? 1 : 0);
        const CheckCell kind = model_->columns().value(column).cell;
        const QRect inner = cellInner(r, !ticks && column == 0);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (kind == CheckCell::Pill) {
            const QRect pill(inner.left(), inner.center().y() - kPill.height() / 2, kPill.width(), kPill.height());
            // The colour comes from the role and the words from DisplayRole; the model derives
            // both from the same comparison, so they agree.
            const bool active = index.data(CheckTableModel::ActiveRole).toBool();
            p->fillPath(KitPaint::roundedPath(QRectF(pill), 10), KitColor::argb(active ? KitColor::brandRed : kInactive));
            p->setPen(KitColor::argb(KitColor::white));
            p->setFont(headingSemi6.font());
            p->drawText(pill, Qt::AlignCenter, text);
        } else if (kind == CheckCell::Money) {
            p->setFont(headingSemi5.font());
            const QFontMetrics tagMetrics(p->font());
            // The 12 here and the 6 on each side of the value below are counted again in
            // measureColumns() for this kind; change them together.
            const int tagWidth = tagMetrics.horizontalAdvance(QStringLiteral("IDR")) + 12;
            const QRect box(inner.left(), inner.center().y() - 15, inner.width(), 30);
            const QRectF frame = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
            const QPainterPath outline = KitPaint::roundedPath(frame, 5);
            // The clip rounds the tag's left corners to the box. It is switched off before the
            // outline is stroked, since it would cut away the outer half of the pen.
            p->setClipPath(outline);
            p->fillRect(QRect(box.left(), box.top(), tagWidth, box.height()), KitColor::argb(KitColor::lightGrey));
            p->setClipping(false);
            p->setPen(QPen(KitColor::argb(KitColor::grey), 1));
            p->setBrush(Qt::NoBrush);
            p->drawPath(outline);
            p->setPen(KitColor::argb(KitColor::darkText));
            p->drawText(QRect(box.left(), box.top(), tagWidth, box.height()), Qt::AlignCenter, QStringLiteral("IDR"));
            p->setFont(regular5.font());
            const QRect value = box.adjusted(tagWidth + 6, 0, -6, 0);
            p->drawText(value, Qt::AlignVCenter | Qt::AlignLeft,
                        p->fontMetrics().elidedText(text, Qt::ElideRight, value.width()));
        } else if (kind == CheckCell::Boxed || kind == CheckCell::Percent) {
            const bool percent = kind == CheckCell::Percent;
            p->setFont(TextStyle{12, QFont::DemiBold}.font());
            const int tagWidth = percent ? QFontMetrics(p->font()).horizontalAdvance(QStringLiteral("%")) + 14 : 0;
            // Percent fills the cell because its tag sits at the right end; a plain box stops at
            // kBoxWidth, however wide the column becomes.
            const int width = percent ? inner.width() : std::min(inner.width(), kBoxWidth);
            const QRect box(inner.left(), inner.center().y() - 15, width, 30);
            const QPainterPath outline = KitPaint::roundedPath(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 5);
            // right() is the last pixel inside the box, hence the +1: a box from 0 to 79 with a
            // tag 24 wide puts the tag at 56 to 79. Without a tag the width is 0 and the value
            // gets that room.
            const QRect tag(box.right() + 1 - tagWidth, box.top(), tagWidth, box.height());
            if (percent) {
                p->setClipPath(outline);
                p->fillRect(tag, KitColor::argb(KitColor::lightGrey));
                p->setClipping(false);
            }
            p->setPen(QPen(KitColor::argb(KitColor::grey), 1));
            p->setBrush(Qt::NoBrush);
            p->drawPath(outline);
            p->setPen(KitColor::argb(KitColor::darkText));
            if (percent) p->drawText(tag, Qt::AlignCenter, QStringLiteral("%"));
            p->setFont(TextStyle{12, QFont::Normal, KitColor::darkText}.font());
            const QRect value = box.adjusted(8, 0, -tagWidth - 6, 0);
            p->drawText(value, Qt::AlignVCenter | Qt::AlignLeft,
                        p->fontMetrics().elidedText(text, Qt::ElideRight, value.width()));
        } else if (kind == CheckCell::TwoLine) {
            // The title, then each further line of the text in the regular style.
            const QStringList lines = text.split(u'\n');
            const QFont top = TextStyle{13, QFont::DemiBold}.font();
            const QFont bottom = regular5.font();
            const int topHeight = QFontMetrics(top).height(), bottomHeight = QFontMetrics(bottom).height();
            // At least one detail line is counted, so a title on its own stands at the same height
            // as the titles of rows with one detail. With line heights of 17 and 15 the block is
            // 17 + 2 + 15 = 34 high and starts 17 above the centre.
            const int details = std::max<int>(1, int(lines.size()) - 1);
            int y = inner.center().y() - (topHeight + details * (2 + bottomHeight)) / 2;
            p->setPen(KitColor::argb(KitColor::darkText));
            p->setFont(top);
            // split() gives one empty string for an empty text, so first() has an element to
            // return.
            p->drawText(QRect(inner.left(), y, inner.width(), topHeight), Qt::AlignVCenter | Qt::AlignLeft,
                        p->fontMetrics().elidedText(lines.first(), Qt::ElideRight, inner.width()));
            p->setFont(bottom);
            y += topHeight + 2;
            for (qsizetype i = 1; i < lines.size(); ++i, y += bottomHeight + 2)
                p->drawText(QRect(inner.left(), y, inner.width(), bottomHeight), Qt::AlignVCenter | Qt::AlignLeft,
                            p->fontMetrics().elidedText(lines[i], Qt::ElideRight, inner.width()));
        } else if (kind == CheckCell::Status) {
            p->setFont(TextStyle{14, QFont::DemiBold}.font());
            // toneOf() expects the caller's column, not the model's.
            p->setPen(KitColor::argb(model_->toneOf(column, text)));
            p->drawText(inner, Qt::AlignVCenter | Qt::AlignLeft,
                        p->fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
        } else if (kind == CheckCell::Text) {
            p->setFont(regular5.font());
            p->setPen(KitColor::argb(KitColor::darkText));
            p->drawText(inner, Qt::AlignVCenter | Qt::AlignLeft,
                        p->fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
        }
        p->restore();
    }

    // The widths in use come from layoutColumns() and the row heights from the vertical header's
    // default size, both in Fixed mode.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {kTickWidth, rowHeight_}; }

    // Toggles on release, and only in the tick column. Views offer mouse events to the delegate
    // even with NoEditTriggers, which is why ticks work in a table that is otherwise not editable.
    // Returning false elsewhere leaves the event to the view.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (!model_->hasTicks() || index.column() != 0 || event->type() != QEvent::MouseButtonRelease) return false;
        // The whole cell is the tick's target, as a finger would expect.
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        Q_UNUSED(option);
        return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

private:
    const CheckTableModel* model_;
    int rowHeight_;
};

// "No data" on its light grey panel.
class NoDataPanel : public KitLabel {
public:
    using KitLabel::KitLabel;

protected:
    void paintEvent(QPaintEvent* e) override {
        {
            // The painter lives in its own block so that it has ended before QLabel opens another
            // on the same widget; two painters cannot be active on one device. The label's text
            // then lands on top of the panel.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(KitPaint::roundedPath(QRectF(rect()), 6), KitColor::argb(KitColor::lightGrey));
        }
        QLabel::paintEvent(e);
    }
};

// A header that draws its sections itself and turns a click on section 0 into toggleAll(). It
// keeps no tick state of its own but asks the model for headerState() at each paint.
class CheckHeader : public QHeaderView {
public:
    CheckHeader(CheckTableModel* model, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), model_(model) {
        // A QHeaderView made by hand is not clickable by default, and sectionClicked would not be
        // emitted.
        setSectionsClickable(true);
        setHighlightSections(false);
        setFixedHeight(kHeaderHeight);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        connect(this, &QHeaderView::sectionClicked, this, [this](int section) {
            if (section == 0 && model_->hasTicks()) model_->toggleAll();
        });
        // The model reports a changed tick state with its own signal rather than
        // headerDataChanged, so the repaint has to be asked for here.
        connect(model, &CheckTableModel::headerStateChanged, this, [this] { viewport()->update(); });
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int logical) const override {
        p->save();
        p->fillRect(rect, KitColor::argb(KitColor::white));
        p->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), KitColor::argb(KitColor::lightGrey));
        const bool ticks = model_->hasTicks();
        if (ticks && logical == 0) {
            drawTick(p, tickBox(rect), model_->headerState());
        } else {
            p->setFont(headingSemi5.font());
            p->setPen(KitColor::argb(KitColor::darkText));
            // The same insets as the cells below, which keeps headings and texts on one left edge.
            const QRect inner = cellInner(rect, !ticks && logical == 0);
            const QString title = model_->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
            p->drawText(inner, Qt::AlignVCenter | Qt::AlignLeft,
                        p->fontMetrics().elidedText(title, Qt::ElideRight, inner.width()));
        }
        p->restore();
    }

private:
    CheckTableModel* model_;
};

}  // namespace

// Reports resizing and scrolling to its host. It stands outside the unnamed namespace because the
// class header declares it and makes it a friend, which gives it access to the host's private
// layout methods.
class CheckTableView : public QTableView {
public:
    explicit CheckTableView(CheckDataTable* host) : QTableView(host), host_(host) {}

protected:
    void resizeEvent(QResizeEvent* e) override {
        // The base class goes first so that the viewport's geometry is up to date when the host
        // reads it.
        QTableView::resizeEvent(e);
        host_->layoutColumns();
        host_->placeNoData();
        host_->ensureCellWidgets();
    }
    void scrollContentsBy(int dx, int dy) override {
        QTableView::scrollContentsBy(dx, dy);
        // Only vertical movement brings other rows into sight; sideways scrolling needs no new
        // widgets.
        if (dy) host_->ensureCellWidgets();
    }

public:
    // verticalOffset() is protected in QTableView; the host needs it to find the first visible
    // row.
    int offset() const { return verticalOffset(); }

private:
    CheckDataTable* host_;
};

// The model is built from o_.columns, not from the parameter, which has been moved from by then.
// This relies on o_ being declared before model_ in the class, as members are initialised in that
// order.
CheckDataTable::CheckDataTable(Options o, QWidget* parent)
    : QWidget(parent), o_(std::move(o)), model_(new CheckTableModel(o_.columns, this, o_.ticks)) {
    setObjectName(QStringLiteral("checkDataTable"));
    for (int c = 0; c < o_.columns.size(); ++c) {
        // Stays -1 without an Action column; with several, the last one counts.
        if (o_.columns[c].cell == CheckCell::Action) actionColumn_ = model_->toModelColumn(c);
        if (o_.columns[c].cell == CheckCell::Picture) widgetColumns_.append(model_->toModelColumn(c));
    }
    // Without a callback the column stays out of widgetColumns_, so cellWidget() is not asked for
    // a widget that nobody can make. The callback is called with row 0 here, before the table has
    // rows, and has to cope with that.
    if (actionColumn_ >= 0 && o_.action) {
        widgetColumns_.append(actionColumn_);
        // Every row's action widget is alike: one made and dropped gives their width.
        const std::unique_ptr<QWidget> probe(o_.action(0));
        if (probe) actionNeed_ = probe->sizeHint().width();
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view_ = new CheckTableView(this);
    view_->setObjectName(QStringLiteral("checkTable"));
    view_->setModel(model_);
    auto* header = new CheckHeader(model_, view_);
    header->setObjectName(QStringLiteral("checkTableHeader"));
    view_->setHorizontalHeader(header);
    // The view does not take ownership of a delegate, so the view is made its parent.
    view_->setItemDelegate(new CheckDelegate(model_, o_.rowHeight, view_));
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Set before the default size, which is otherwise raised to the style's own minimum when
    // rowHeight is smaller.
    view_->verticalHeader()->setMinimumSectionSize(1);
    view_->verticalHeader()->setDefaultSectionSize(o_.rowHeight);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->setShowGrid(false);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setWordWrap(false);
    QPalette pal = view_->palette();
    pal.setColor(QPalette::Base, KitColor::argb(KitColor::white));
    view_->setPalette(pal);
    column->addWidget(view_);
    if (o_.onRowTap) {
        view_->viewport()->setCursor(Qt::PointingHandCursor);
        connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) {
            // A click on a tick also arrives here after the delegate has handled it; it must not
            // count as a tap on the row.
            if (!index.isValid() || (model_->hasTicks() && index.column() == 0)) return;
            if (o_.onRowTap) o_.onRowTap(index.row());
        });
    }

    // A child of the viewport, so placeNoData() centres it in the area below the header.
    noData_ = new NoDataPanel(QStringLiteral("No data"), view_->viewport());
    noData_->setObjectName(QStringLiteral("checkTableNoData"));
    regular4.copyWith(KitColor::darkText).applyTo(noData_);
    noData_->setContentsMargins(20, 20, 20, 20);
    noData_->setAlignment(Qt::AlignCenter);
    // Starts in the empty state: a first measuring and layout, with the panel visible.
    setRows({});
}

QTableView* CheckDataTable::view() const {
    return view_;
}

QHeaderView* CheckDataTable::header() const {
    return view_->horizontalHeader();
}

// Replaces all rows. Callers should come through here and not through model()->setRows(), which
// would leave the widths, the panel and the cell widgets as they were for the old rows.
void CheckDataTable::setRows(QList<QStringList> rows) {
    // The model reset makes the view discard its cell widgets. Dropping our entries first keeps
    // cellWidget() from handing out a widget that belongs to the old rows.
    cellWidgets_.clear();
    model_->setRows(std::move(rows));
    // Measuring has to come before the layout, which works from needs_, wants_ and heads_.
    measureColumns();
    layoutColumns();
    placeNoData();
    ensureCellWidgets();
}

// Returns the cell's container with the action widget inside it, or null for a row out of range, a
// table without an Action column or one without a callback.
QWidget* CheckDataTable::actionWidget(int row) {
    if (actionColumn_ < 0 || !o_.action) return nullptr;
    return cellWidget(row, actionColumn_);
}

// Takes the caller's column and converts it; like actionWidget() it returns the container around
// the picture.
QWidget* CheckDataTable::pictureWidget(int row, int column) {
    if (o_.columns.value(column).cell != CheckCell::Picture) return nullptr;
    return cellWidget(row, model_->toModelColumn(column));
}

QWidget* CheckDataTable::cellWidget(int row, int modelColumn) {
    if (row < 0 || row >= model_->rowCount()) return nullptr;
    // The entries are QPointers, so a widget destroyed in the meantime reads as null and is made
    // again.
    if (QWidget* made = cellWidgets_.value({row, modelColumn})) return made;
    QWidget* content = nullptr;
    if (modelColumn == actionColumn_) {
        content = o_.action(row);
    } else {
        auto* picture = new NetworkPicture;
        picture->setObjectName(QStringLiteral("checkTablePicture"));
        picture->setFixedSize(o_.pictureSize);
        picture->setCacheGroup(o_.pictureGroup);
        picture->setUrl(model_->index(row, modelColumn).data().toString());
        content = picture;
    }
    // An index widget is stretched over its whole cell. The container takes that stretching, while
    // the layout keeps the content at its own size on the left.
    auto* cell = new QWidget;
    auto* line = new QHBoxLayout(cell);
    // The insets of a painted cell of the same column.
    const bool firstOfUnticked = !o_.ticks && modelColumn == 0;
    line->setContentsMargins(firstOfUnticked ? kTableMargin : kSpacing / 2, 0, kSpacing / 2, 0);
    // The callback may return null; the cell then stays an empty container and is remembered as
    // such, so the callback is not asked again.
    if (content) line->addWidget(content, 0, Qt::AlignLeft | Qt::AlignVCenter);
    line->addStretch();
    // From here on the view owns the container and deletes it.
    view_->setIndexWidget(model_->index(row, modelColumn), cell);
    cellWidgets_.insert({row, modelColumn}, cell);
    return cell;
}

QRect CheckDataTable::headerTickRect() const {
    const QHeaderView* h = header();
    // The viewport position follows sideways scrolling, so the result can lie left of 0.
    return tickBox(QRect(h->sectionViewportPosition(0), 0, h->sectionSize(0), h->height()));
}

// Makes the missing widgets of the rows in sight; those already made stay until the next
// setRows(). rowHeight has to be above 0, as it divides here.
void CheckDataTable::ensureCellWidgets() {
    const int rows = model_->rowCount();
    if (widgetColumns_.isEmpty() || rows == 0) return;
    const int first = std::max(0, view_->offset() / o_.rowHeight);
    // Two more than the whole rows that fit, for the cut ones at the top and bottom. With 500
    // pixels, rows of 52 and an offset of 130, first is 2 and shown is 9 + 2 = 11: rows 2 to 12,
    // and pixel 629 does lie in row 12.
    const int shown = view_->viewport()->height() / o_.rowHeight + 2;
    for (int r = first; r < std::min(rows, first + shown); ++r)
        for (int column : widgetColumns_) cellWidget(r, column);
}

// Sorts the columns into groups for the layout: needs_ above 0 marks a drawn column that must not
// be cut, wants_ and heads_ above 0 a Text column. TwoLine, Boxed, Percent and Status keep 0 in
// all three and are simply sized by their flex.
void CheckDataTable::measureColumns() {
    const int columns = int(o_.columns.size());
    needs_ = QList<int>(columns, 0);
    wants_ = QList<int>(columns, 0);
    heads_ = QList<int>(columns, 0);
    const QFontMetrics tag(headingSemi5.font()), value(regular5.font());
    // Shaping every text of a long page cost nearly all of filling it (5,000 rows: 75 ms). Only a
    // column's 256 longest texts are measured: the widest drawn one is as good as always among
    // them, and a column that misses a pixel only cuts that text with its ellipsis.
    auto widest = [&](int c) {
        constexpr qsizetype kMeasured = 256;
        const int rows = model_->rowCount();
        int w = 0;
        if (rows <= kMeasured) {
            for (int r = 0; r < rows; ++r) w = std::max(w, value.horizontalAdvance(model_->cellText(r, c)));
            return w;
        }
        QList<QPair<qsizetype, int>> lengths;
        lengths.reserve(rows);
        for (int r = 0; r < rows; ++r) lengths.append({model_->cellText(r, c).size(), r});
        // Moves the 256 longest to the front in no particular order, which is cheaper than
        // sorting. The position is valid because more than 256 rows reach this point.
        std::nth_element(lengths.begin(), lengths.begin() + kMeasured, lengths.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (qsizetype i = 0; i < kMeasured; ++i)
            w = std::max(w, value.horizontalAdvance(model_->cellText(lengths[i].second, c)));
        return w;
    };
    for (int c = 0; c < columns; ++c) {
        switch (o_.columns[c].cell) {
        case CheckCell::Pill: needs_[c] = kPill.width() + kSpacing; break;
        case CheckCell::Action: needs_[c] = actionNeed_ + kSpacing; break;
        // Uses the larger left inset of a first column without ticks, so the picture fits in
        // either place: 28 + 12 + 6 = 46.
        case CheckCell::Picture: needs_[c] = o_.pictureSize.width() + kTableMargin + kSpacing / 2; break;
        // The box: the tag, the widest amount of the page and their paddings.
        case CheckCell::Money: needs_[c] = tag.horizontalAdvance(QStringLiteral("IDR")) + 12 + 6 + widest(c) + 6 + 2 + kSpacing; break;
        // Its texts, and its heading, which cutting would make unreadable too.
        case CheckCell::Text: {
            // One pixel over the rounded advance: the cut compares the text's exact width.
            const int padding = kSpacing + 1 + (c == 0 && !o_.ticks ? kTableMargin - kSpacing / 2 : 0);
            // The padding is 13, or 19 for the first column without ticks. A heading 60 wide over
            // texts of 45 gives heads_ 73 and wants_ max(58, 73) = 73.
            heads_[c] = tag.horizontalAdvance(o_.columns[c].title) + padding;
            wants_[c] = std::max(widest(c) + padding, heads_[c]);
            break;
        }
        default: break;
        }
    }
}

// Works in passes over one list of widths: flex shares, room for drawn columns, room for cut
// texts, yielding columns, rounding. The order matters, as each pass starts from the widths the
// one before left behind.
void CheckDataTable::layoutColumns() {
    const int columns = int(o_.columns.size());
    if (columns == 0) return;
    // A resize can come before the first measuring, when the lists are still empty.
    if (needs_.size() != columns) measureColumns();
    const int tick = o_.ticks ? kTickWidth : 0;
    int fixed = 0;
    qreal flex = 0;
    int lastShared = -1;
    int fitted = tick + kTableMargin;
    for (int c = 0; c < columns; ++c) {
        if (o_.columns[c].fixedWidth > 0) {
            fixed += o_.columns[c].fixedWidth;
            fitted += o_.columns[c].fixedWidth;
        } else {
            flex += o_.columns[c].flex;
            lastShared = c;
            // Only used with widenToTexts. A text 500 wide counts as 320, so that one long text
            // does not stretch the whole table.
            fitted += needs_[c] > 0 ? needs_[c] : o_.columns[c].yields ? heads_[c] : std::min(wants_[c], 320);
        }
    }
    const int total = std::max({view_->viewport()->width(), o_.minimumWidth, o_.widenToTexts ? fitted : 0});
    const int free = std::max(0, total - tick - kTableMargin - fixed);
    auto shared = [&](int c) { return o_.columns[c].fixedWidth <= 0; };
    // Rounds down: 100 shared by three equal columns gives 33 each, and the pixel left over is
    // handed out at the end.
    auto share = [&](int c) { return flex > 0 ? int(free * o_.columns[c].flex / flex) : 0; };
    // Fixed columns keep their width; the others share what is left. A drawn column below its
    // need takes the room from the text columns: first what they do not use for their own
    // texts, then by share down to half of theirs; what they cannot give widens the table.
    QList<int> widths(columns);
    int deficit = 0;
    for (int c = 0; c < columns; ++c) {
        if (!shared(c)) {
            widths[c] = o_.columns[c].fixedWidth;
            continue;
        }
        widths[c] = share(c);
        if (needs_[c] <= 0) continue;
        // The sum by which raising drawn columns to their need overshoots the free width; the text
        // columns have to give this back.
        deficit += std::max(0, needs_[c] - widths[c]);
        widths[c] = std::max(widths[c], needs_[c]);
    }
    // Takes the deficit from the columns without a need of their own, in proportion to the room
    // each one offers. Rounding up makes the parts cover the amount owed, and the two other limits
    // stop a column from giving more than its room or more than is still missing.
    auto give = [&](const std::function<int(int)>& room) {
        int offered = 0;
        for (int c = 0; c < columns; ++c)
            if (shared(c) && needs_[c] <= 0) offered += room(c);
        if (offered <= 0 || deficit <= 0) return;
        const int owed = std::min(deficit, offered);
        for (int c = 0; c < columns && deficit > 0; ++c) {
            if (!shared(c) || needs_[c] > 0 || room(c) <= 0) continue;
            const int given = std::min({int(std::ceil(qreal(owed) * room(c) / offered)), room(c), deficit});
            widths[c] -= given;
            deficit -= given;
        }
    };
    // Example with 300 free and three equal columns: a price needing 150 and texts wanting 80 and
    // 160. The shares are 100 each and the deficit is 50. This pass takes 20 from the first text,
    // leaving 30.
    give([&](int c) { return wants_[c] > 0 ? std::max(0, widths[c] - wants_[c]) : 0; });
    // Continuing the example, the texts at 80 and 100 may go down to 50, so they offer 30 and 50.
    // The first gives ceil(30 * 30 / 80) = 12, the second the remaining 18, which ends at 150, 68
    // and 82.
    give([&](int c) { return std::max(0, widths[c] - share(c) / 2); });
    // Text columns then get what the others do not use: a column wider than what it draws (its
    // texts, or its drawn content) lends the rest to text columns that would cut theirs, never
    // going below its own.
    auto floorOf = [&](int c) { return needs_[c] > 0 ? needs_[c] : wants_[c]; };
    int slack = 0, shortfall = 0;
    for (int c = 0; c < columns; ++c) {
        // Columns measured as neither drawn nor text have a floor of 0 and take no part, since
        // nothing is known about what they could spare.
        if (!shared(c) || floorOf(c) <= 0) continue;
        slack += std::max(0, widths[c] - floorOf(c));
        if (needs_[c] <= 0) shortfall += std::max(0, wants_[c] - widths[c]);
    }
    // Moves no more than is both spare and missing. Widths of 200 and 100 for texts wanting 120
    // and 150 have 80 spare and 50 missing: 50 moves and both end at 150.
    if (const int moved = std::min(slack, shortfall); moved > 0) {
        int taken = 0, given = 0;
        for (int c = 0; c < columns; ++c) {
            if (!shared(c) || floorOf(c) <= 0 || widths[c] <= floorOf(c)) continue;
            const int spare = widths[c] - floorOf(c);
            // Rounded up, so the running total has to be capped to keep the columns from lending
            // more than moved.
            const int take = std::min({spare, int(std::ceil(qreal(moved) * spare / slack)), moved - taken});
            widths[c] -= take;
            taken += take;
        }
        for (int c = 0; c < columns; ++c) {
            if (!shared(c) || needs_[c] > 0 || wants_[c] <= widths[c]) continue;
            const int part = std::min(wants_[c] - widths[c], int(std::ceil(qreal(taken) * (wants_[c] - widths[c]) / shortfall)));
            const int add = std::min(part, taken - given);
            widths[c] += add;
            given += add;
        }
        // What rounding kept back goes to the last shared column below.
    }
    // Comes after the balancing, because it redistributes whatever the text columns hold together
    // by then.
    yieldRoom(widths);
    int used = 0;
    for (int c = 0; c < columns; ++c)
        if (shared(c)) used += widths[c];
    // The last shared column takes what rounding left over.
    if (lastShared >= 0 && used < free) widths[lastShared] += free - used;
    if (o_.ticks) view_->setColumnWidth(0, kTickWidth);
    for (int c = 0; c < columns; ++c) view_->setColumnWidth(model_->toModelColumn(c), widths[c]);
}

// The text columns' widths clamped to [floor, want] at one common cap: the widest as wide as the
// cap, each narrower one at its own want; the largest cap whose sum stays within `pool`.
static void fillUpTo(QList<int>& widths, const QList<int>& columns, const QList<int>& floors, const QList<int>& wants,
                     int pool) {
    const auto sumAt = [&](int cap) {
        int sum = 0;
        // clamp() requires its upper bound not to be below the lower one, hence the max() for a
        // want smaller than its floor.
        for (int c : columns) sum += std::clamp(cap, floors[c], std::max(floors[c], wants[c]));
        return sum;
    };
    int low = 0, high = 0;
    for (int c : columns) high = std::max(high, wants[c]);
    // The sum never shrinks as the cap grows, so the largest fitting cap can be found by
    // bisection. Wants of 60, 100 and 200 with floors of 0 and a pool of 250 end at a cap of 95:
    // 60 + 95 + 95 = 250.
    while (low < high) {
        // Rounded up so that low = mid makes progress; with low 3 and high 4, rounding down would
        // give 3 again and the loop would not end.
        const int mid = (low + high + 1) / 2;
        if (sumAt(mid) <= pool) low = mid;
        else high = mid - 1;
    }
    // When even the floors exceed the pool, low stays 0 and each column gets its floor.
    for (int c : columns) widths[c] = std::clamp(low, floors[c], std::max(floors[c], wants[c]));
}

// Redistributes the room of the Text columns without a fixed width among themselves; other columns
// are not touched.
void CheckDataTable::yieldRoom(QList<int>& widths) const {
    QList<int> yielding, others;
    int pool = 0, shortBy = 0;
    for (int c = 0; c < int(o_.columns.size()); ++c) {
        if (o_.columns[c].fixedWidth > 0 || needs_[c] > 0 || o_.columns[c].cell != CheckCell::Text) continue;
        (o_.columns[c].yields ? yielding : others) << c;
        pool += widths[c];
        shortBy += std::max(0, wants_[c] - widths[c]);
    }
    // Nothing to do when no column yields or when every text already fits.
    if (yielding.isEmpty() || shortBy == 0) return;
    int othersWant = 0, yieldFloors = 0;
    for (int c : others) othersWant += wants_[c];
    for (int c : yielding) yieldFloors += heads_[c];
    // Others wanting 120 and a yielding column with a heading of 70 and a want of 260: from a pool
    // of 300 the others get their 120 and the yielding one 180. From a pool of 150 the yielding
    // one falls to its heading, and the others share the remaining 80.
    if (othersWant + yieldFloors <= pool) {
        for (int c : others) widths[c] = wants_[c];
        fillUpTo(widths, yielding, heads_, wants_, pool - othersWant);
    } else {
        for (int c : yielding) widths[c] = heads_[c];
        fillUpTo(widths, others, QList<int>(heads_.size(), 0), wants_, pool - yieldFloors);
    }
}

void CheckDataTable::placeNoData() {
    const bool empty = model_->rowCount() == 0;
    noData_->setVisible(empty);
    if (!empty) return;
    const QFontMetrics fm(noData_->font());
    // The 40 is the label's content margin of 20 on both sides.
    noData_->setFixedSize(fm.horizontalAdvance(noData_->text()) + 40, fm.height() + 40);
    const QSize area = view_->viewport()->size();
    // A viewport smaller than the panel pins it to the top left corner instead of giving a
    // negative position.
    noData_->move(std::max(0, (area.width() - noData_->width()) / 2), std::max(0, (area.height() - noData_->height()) / 2));
}
