/*
 * Lets the user choose an emoji from tabs of painted cells and hands it on through emojiSelected.
 * Tab 0 is the recents, and a later tab n shows group n - 1 of the list read from an asset.
 * EmojiGrid stores no emoji: it asks the picker for shown() and cellSize() when it sizes, paints
 * or handles a click, so painting and hit testing use the same layout. When the shown list
 * changes, relayout() has to follow, as it does in setCurrentTab and choose.
 */
#include "infrastructure/component/molekul/chat/emoji_picker.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QButtonGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QFont emojiFont(int pixels) {
    QFont f(EmojiPicker::kFont);
    // The floor of 8 keeps the size above zero, which QFont requires, even for a tiny cell.
    f.setPixelSize(std::max(8, pixels));
    return f;
}

// The cells of the shown tab, painted in one widget; a click chooses the emoji under it.
class EmojiGrid : public QWidget {
public:
    explicit EmojiGrid(EmojiPicker* picker) : picker_(picker) {
        setObjectName(QStringLiteral("emojiGrid"));
        setCursor(Qt::PointingHandCursor);
    }
    void relayout() {
        const int cell = picker_->cellSize();
        const int count = int(picker_->shown().size());
        // Rounds up, so one emoji more than a full row opens another row.
        const int rows = (count + EmojiPicker::kColumns - 1) / EmojiPicker::kColumns;
        // Empty, the grid fills the view to centre its "No Recents".
        const int view = parentWidget() ? parentWidget()->height() : cell;
        setFixedHeight(count ? rows * cell : std::max(view, 1));
        update();
    }

protected:
    void showEvent(QShowEvent*) override { relayout(); }
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        const QStringList emoji = picker_->shown();
        if (emoji.isEmpty()) {
            p.setPen(KitColor::argb(KitColor::grey));
            p.setFont(regular5.font());
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("No Recents"));
            return;
        }
        const int cell = picker_->cellSize();
        // A glyph takes two thirds of its cell: a cell of 30 gives a 20 pixel font.
        p.setFont(emojiFont(cell * 2 / 3));
        for (int i = 0; i < emoji.size(); ++i) {
            const QRect r((i % EmojiPicker::kColumns) * cell, (i / EmojiPicker::kColumns) * cell, cell, cell);
            if (r.intersects(e->rect())) p.drawText(r, Qt::AlignCenter, emoji.at(i));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const int cell = picker_->cellSize();
        const QPoint at = e->position().toPoint();
        const int column = at.x() / cell, row = at.y() / cell;
        // Integer division rounds toward zero, so a release just above the grid would count as row
        // 0; the direct test of y rules that out.
        if (column < 0 || column >= EmojiPicker::kColumns || at.y() < 0) return;
        // A copy of the list, so the emoji passed to choose stays valid while choose reorders the
        // recents it may have come from.
        const QStringList emoji = picker_->shown();
        const int i = row * EmojiPicker::kColumns + column;
        if (i >= 0 && i < emoji.size()) picker_->choose(emoji.at(i));
    }

private:
    EmojiPicker* picker_;
};

}  // namespace

// Read at the first call and kept for the rest of the run. If the file cannot be opened the list
// stays empty and the picker has only its recents tab.
const QList<EmojiPicker::Group>& EmojiPicker::groups() {
    static const QList<Group> list = [] {
        QList<Group> out;
        QFile file(Assets::path(QStringLiteral("assets/emoji/emoji_groups.tsv")));
        if (!file.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const int tab = line.indexOf('\t');
            // Skips lines with no tab or no name before it, such as the empty piece after a final
            // newline.
            if (tab <= 0) continue;
            out.append({QString::fromUtf8(line.left(tab)),
                        QString::fromUtf8(line.mid(tab + 1)).split(u' ', Qt::SkipEmptyParts)});
        }
        return out;
    }();
    return list;
}

EmojiPicker::EmojiPicker(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("emojiPicker"));
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(4, 2, 4, 2);
    tabRow->setSpacing(0);
    tabs_ = new QButtonGroup(this);
    QStringList icons{QStringLiteral("🕘")};
    // A group without emoji still gets an entry, which keeps button id i in step with group i - 1.
    for (const auto& g : groups()) icons << (g.emoji.isEmpty() ? QString() : g.emoji.first());
    for (int i = 0; i < icons.size(); ++i) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("emojiTab%1").arg(i));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setText(icons.at(i));
        b->setFont(emojiFont(16));
        b->setToolTip(KitText::toolTip(i == 0 ? QStringLiteral("Recents") : groups().at(i - 1).name));
        b->setStyleSheet(QStringLiteral("QToolButton{border:none;border-bottom:2px solid transparent;padding:2px}"
                                        "QToolButton:checked{border-bottom:2px solid #E11F26}"));
        tabs_->addButton(b, i);
        tabRow->addWidget(b, 1);
    }
    column->addLayout(tabRow);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("emojiScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    grid_ = new EmojiGrid(this);
    scroll_->setWidget(grid_);
    column->addWidget(scroll_, 1);
    connect(tabs_, &QButtonGroup::idClicked, this, [this](int id) { setCurrentTab(id); });
    setCurrentTab(0);
}

int EmojiPicker::cellSize() const {
    const int width = scroll_ ? scroll_->viewport()->width() : this->width();
    // The lower bound of 1 matters in the grid's click handler, which divides by this value.
    return std::max(1, std::min(kMaxCell, width / kColumns));
}

QStringList EmojiPicker::shown() const {
    if (tab_ == 0) return recents_;
    return tab_ - 1 < groups().size() ? groups().at(tab_ - 1).emoji : QStringList();
}

void EmojiPicker::setCurrentTab(int tab) {
    // The upper bound is the group count itself because the recents take tab 0: with 8 groups the
    // tabs run from 0 to 8.
    tab_ = std::clamp(tab, 0, int(groups().size()));
    // setChecked does not raise idClicked, so this does not lead back into setCurrentTab.
    if (QAbstractButton* b = tabs_->button(tab_)) b->setChecked(true);
    static_cast<EmojiGrid*>(grid_)->relayout();
    scroll_->verticalScrollBar()->setValue(0);
}

void EmojiPicker::choose(const QString& emoji) {
    // Removing before prepending moves a repeated emoji to the front instead of listing it twice:
    // A, B, C becomes C, A, B when C is chosen.
    recents_.removeAll(emoji);
    recents_.prepend(emoji);
    while (recents_.size() > kMaxRecents) recents_.removeLast();
    if (tab_ == 0) static_cast<EmojiGrid*>(grid_)->relayout();
    emit emojiSelected(emoji);
}
