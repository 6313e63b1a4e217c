/*
 * Shows a value in a framed field and lets the user pick another from a menu. The constructor
 * settles on one of three forms: a read-only text field, a plain menu, or, when a maximum menu
 * height is given, a menu holding one scrolling list. Clicks on the field reach open through the
 * event filter, and picks from either menu end in choose, which stores the value, redraws the
 * field and then tells the caller. Menu entries refer to items by index, so o_.items must not
 * change after construction.
 */
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"

#include "infrastructure/component/atom/loading/circular_progress.h"
#include "infrastructure/component/atom/textfield/field_frame.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/extentions/string_extension.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace {
// An entry with a bold lead: the lead, then the text, each as typed.
const QString kLeadPattern = QStringLiteral("<b>%1</b>%2");
}  // namespace

DropdownItem stringDropdownItem(const QString& text) {
    // The text is also the value, so onChanged hands back the very string that was shown.
    return DropdownItem{text, text, regular4.copyWith(KitColor::darkText)};
}

QList<DropdownItem> stringDropdownItems(const QStringList& texts) {
    QList<DropdownItem> items;
    for (const QString& t : texts) items.append(stringDropdownItem(t));
    return items;
}

// value_ is read from o_, as o has been moved from by then; o_ must therefore be declared before
// value_ in the class.
DropdownVeltaro::DropdownVeltaro(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)), value_(o_.value) {
    setObjectName(QStringLiteral("dropdownVeltaro"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const bool loading = o_.loading.value_or(false);
    const bool readOnly = o_.readOnly.value_or(false);
    if (loading || readOnly) {
        // A text holder made afresh for every build, showing the fixed text.
        auto* holder = new TextEditingController(o_.readOnlyText.value_or(o_.hint), this);
        QWidget* suffix = nullptr;
        if (loading) {
            suffix = new QWidget;
            suffix->setObjectName(QStringLiteral("dropdownLoading"));
            auto* l = new QHBoxLayout(suffix);
            l->setContentsMargins(10, 10, 10, 10);  // margin 2 plus padding 8
            l->addWidget(new CircularProgress(KitColor::brandRed, 4, 2));
        }
        // A read-only field gets the stronger fill of 0.3, even while loading; one that is just
        // loading gets 0.1.
        field_ = new InputVeltaroText({.controller = holder,
                                       .label = o_.label.value_or(QString()),
                                       .width = 0,
                                       .readOnly = true,
                                       .fillColor = KitColor::withOpacity(KitColor::lightGrey, readOnly ? 0.3 : 0.1),
                                       .suffix = suffix});
        column->addWidget(field_);
        // Neither frame nor menu is made in this form. open relies on menu_ being null here, and
        // shownText on field_ being set.
        return;
    }
    if (o_.label) {
        auto* label = new KitLabel(*o_.label);
        label->setObjectName(QStringLiteral("dropdownLabel"));
        TextStyle{14, QFont::DemiBold, KitColor::darkText}.applyTo(label);
        column->addWidget(label, 0, Qt::AlignLeft | Qt::AlignTop);
    } else {
        // Stands in for the missing label, on top of the gap that both cases share.
        paddingEnter.addTo(column);
    }
    paddingEnter.addTo(column);

    FieldFrame::Decoration d;
    d.border = InputBorder::all(o_.radius);
    d.resting = KitColor::withOpacity(KitColor::greyShade, 0.7);
    d.focused = KitColor::argb(KitColor::darkText);
    d.filled = true;
    d.fill = Qt::white;
    d.paddingH = 16;
    d.paddingV = 8;
    frame_ = new FieldFrame(d);
    frame_->setObjectName(QStringLiteral("dropdownBox"));
    frame_->setFocusPolicy(Qt::StrongFocus);
    frame_->setCursor(Qt::PointingHandCursor);
    text_ = new RichLabel;
    text_->setObjectName(QStringLiteral("dropdownText"));
    text_->setFocusPolicy(Qt::ClickFocus);
    QWidget* icon = o_.icon;
    if (!icon) {
        auto* pic = new KitLabel;
        pic->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_dropdown.svg"), 20, std::nullopt, devicePixelRatioF()));
        icon = pic;
    }
    icon->setObjectName(QStringLiteral("dropdownIcon"));
    frame_->setEditor(text_, nullptr, icon);
    frame_->installEventFilter(this);
    // The text covers part of the frame and receives the clicks made on it, so both are watched
    // and lead to the same open.
    text_->installEventFilter(this);
    // The fraction is cut off, so a height of 47.9 gives 47.
    frame_->setFixedHeight(int(o_.height.value_or(48)));
    column->addWidget(frame_);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("dropdownMenu"));
    if (o_.maxMenuHeight) {
        buildMenuList();
        showValue();
        // The list form ends here: the loop below would add each item a second time, as a menu
        // entry of its own.
        return;
    }
    for (int i = 0; i < o_.items.size(); ++i) {
        const DropdownItem& item = o_.items[i];
        if (!item.lead.isEmpty() || !item.trailingIcon.isEmpty()) {
            // A bold lead or a picture needs a widget entry: a plain action has one font.
            auto* entry = new QWidgetAction(menu_);
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("dropdownLeadEntry"));
            row->setCursor(Qt::PointingHandCursor);
            // Read back by eventFilter, which gets only the row and has to find the item behind
            // it.
            row->setProperty("dropdownIndex", i);
            row->installEventFilter(this);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(12, 8, 12, 8);
            auto* label = new RichLabel(kLeadPattern, {item.lead, item.text});
            // Lets the release land on the row itself, which carries the index and the filter.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            item.style.applyTo(label);
            h->addWidget(label, 1);
            if (!item.trailingIcon.isEmpty()) {
                auto* pic = new KitLabel;
                pic->setObjectName(QStringLiteral("dropdownEntryIcon"));
                pic->setAttribute(Qt::WA_TransparentForMouseEvents);
                pic->setPixmap(Assets::svg(item.trailingIcon, 18, std::nullopt, devicePixelRatioF()));
                h->addWidget(pic);
            }
            entry->setDefaultWidget(row);
            menu_->addAction(entry);
            // Covers picks other than by mouse, such as from the keyboard. The filter consumes the
            // row's mouse release, so one click does not choose twice.
            connect(entry, &QAction::triggered, this, [this, i] { choose(i); });
            continue;
        }
        // A menu takes a single "&" as the mark of a shortcut letter: unescaped, "R&D" would show
        // as "RD".
        QAction* a = menu_->addAction(StringExtension::escapeMnemonic(item.text));
        a->setFont(item.style.font());
        connect(a, &QAction::triggered, this, [this, i] { choose(i); });
    }
    showValue();
}

// Puts the items into one scrolling list and the list into the menu as its only entry, on which
// the measuring step in open depends.
void DropdownVeltaro::buildMenuList() {
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("dropdownMenuList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setStyleSheet(QStringLiteral("QListWidget { background: %1; border: 1px solid %2; }"
                                        "QListWidget::item { color: %3; }"
                                        "QListWidget::item:hover { color: %3; background: %2; }")
                             .arg(KitColor::argb(KitColor::white).name(), KitColor::argb(KitColor::lightGrey).name(),
                                  KitColor::argb(KitColor::darkText).name()));
    for (const auto& item : o_.items) {
        auto* row = new QListWidgetItem(item.text, list_);
        row->setFont(item.style.font());
        // The 40 is used again in the height sums here and in open; change them together.
        row->setSizeHint(QSize(0, 40));
    }
    const int rows = int(o_.items.size());
    // The 2 is the border's top and bottom pixel. With a maximum of 300, three items give 122,
    // while ten would need 402 and are held at 300. An empty list counts as one row.
    list_->setFixedHeight(std::min(*o_.maxMenuHeight, std::max(1, rows) * 40 + 2));
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Rows were added in the order of o_.items, so the row number is the item's index.
        const int i = list_->row(item);
        // Closed before choosing, so the menu is out of the way if onChanged opens something
        // itself.
        menu_->close();
        choose(i);
    });
    auto* holder = new QWidgetAction(menu_);
    // The action takes ownership of the list, and the menu owns the action, so list_ lives as long
    // as menu_.
    holder->setDefaultWidget(list_);
    menu_->addAction(holder);
}

QString DropdownVeltaro::shownText() const {
    // In the read-only form the field holds the text, and shown_ is not filled.
    if (field_) return field_->text();
    return shown_;
}

void DropdownVeltaro::showValue() {
    for (const auto& item : o_.items) {
        // The first match wins: if two items share a value, picking the second shows the text of
        // the first.
        if (value_.isValid() && item.value == value_) {
            // Kept without markup, so shownText returns lead and text as plain characters.
            shown_ = item.lead + item.text;
            if (item.lead.isEmpty()) {
                text_->setPlain(item.text);
            } else {
                text_->setRich(kLeadPattern, {item.lead, item.text});
            }
            item.style.applyTo(text_);
            return;
        }
    }
    // Reached with no value as well as with one that matches no item; value_ itself is left as it
    // is.
    shown_ = o_.hint;
    text_->setPlain(o_.hint);
    regular4.copyWith(KitColor::grey).applyTo(text_);
}

void DropdownVeltaro::choose(int index) {
    // An index outside the list is ignored, leaving value and text unchanged.
    if (index < 0 || index >= o_.items.size()) return;
    value_ = o_.items[index].value;
    showValue();
    // Runs last, so a callback that asks for shownText sees the new text. It also runs when the
    // current entry is picked again.
    if (o_.onChanged) o_.onChanged(value_);
}

void DropdownVeltaro::open() {
    // Covers the read-only form, which has no menu, and a menu without entries.
    if (!menu_ || o_.items.isEmpty()) return;
    menu_->setMinimumWidth(frame_->width());
    const QPoint below = frame_->mapToGlobal(QPoint(0, frame_->height()));
    if (!list_) {
        // A plain menu is placed by the toolkit; the sums below are for the list form only.
        menu_->popup(below);
        return;
    }
    // The list stays within the window: under the field when its entries fit there or there is
    // more room under it than over it, else over it; it scrolls what the room does not hold.
    const QWidget* window = frame_->window();
    // The window's area in screen coordinates, the same system as the field's position, so the two
    // can be subtracted.
    const QRect inWindow(window->mapToGlobal(QPoint(0, 0)), window->size());
    const int margin = 8;
    const int top = frame_->mapToGlobal(QPoint(0, 0)).y();
    const int under = inWindow.bottom() - below.y() - margin;
    const int over = top - inWindow.top() - margin;
    // Worked out from the items rather than taken from the list, whose height may have been cut on
    // an earlier opening. It must match the sum in buildMenuList.
    const int whole = std::min(*o_.maxMenuHeight, std::max(1, int(o_.items.size())) * 40 + 2);
    // What the menu adds around the list, such as its own frame; it takes up room as well.
    const int frameExtra = std::max(0, menu_->sizeHint().height() - list_->height());
    // With whole 300, frameExtra 2, 200 under and 400 over, the list does not fit below and there
    // is more room above, so it opens upwards at its full 300. With 150 under and 100 over it
    // opens downwards, cut to 148.
    const bool down = whole + frameExtra <= under || under >= over;
    // At least one row and the border, 42, even where the room is smaller.
    const int height = std::max(40 + 2, std::min(whole, (down ? under : over) - frameExtra));
    // Skipped when the size is unchanged, as the menu's measurement still holds then.
    if (list_->width() != frame_->width() || list_->height() != height) {
        list_->setFixedSize(frame_->width(), height);
        // The menu keeps the size it measured; taking its one entry out and back makes it measure again.
        QAction* holder = menu_->actions().value(0);
        // Removing the action does not delete it; the menu stays its owner, so it can go straight
        // back in.
        menu_->removeAction(holder);
        menu_->addAction(holder);
    }
    // Opening upwards puts the menu's lower edge at the field's top. Its height is asked for only
    // now, after the new measuring.
    menu_->popup(down ? below : QPoint(below.x(), top - menu_->sizeHint().height()));
}

bool DropdownVeltaro::eventFilter(QObject* watched, QEvent* e) {
    // Entry rows are recognised by object name, as no pointers to them are kept; renaming them in
    // the constructor would break picking by mouse.
    if (e->type() == QEvent::MouseButtonRelease && watched->objectName() == u"dropdownLeadEntry") {
        const int i = watched->property("dropdownIndex").toInt();
        menu_->close();
        choose(i);
        // Consumed, so the menu does not handle the same release again.
        return true;
    }
    if ((watched == frame_ || watched == text_) && e->type() == QEvent::MouseButtonRelease) {
        // Focus goes to the frame even when the text was clicked, so the frame can show its
        // focused border.
        frame_->setFocus();
        open();
        return true;
    }
    // Other events, including the presses on these widgets, go on as usual.
    return QWidget::eventFilter(watched, e);
}
