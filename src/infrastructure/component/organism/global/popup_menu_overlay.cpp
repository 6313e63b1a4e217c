/*
 * Lets one menu at a time lie over the window of its anchor, as a child layer filling that window.
 * open() dismisses the menu still held in g_open, builds the layer with a button per entry, places
 * the bubble and takes the focus so that keys arrive here. An outside press, Escape and a chosen
 * entry all end in dismiss(), which hides the layer at once and leaves its deletion to the event
 * loop.
 */
#include "infrastructure/component/organism/global/popup_menu_overlay.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/organism/global/tooltip_shape.h"
#include "platform/navigator.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// A QPointer, so it turns null by itself when the window is destroyed together with its open menu.
QPointer<PopupMenuOverlay> g_open;

class Bubble : public QWidget {
public:
    explicit Bubble(qreal elevation) : elevation_(elevation) {}
    // The outline draws its pointer at negative y, so the top inset needs the pointer's height
    // besides the shadow margin.
    QRectF body() const { return QRectF(rect()).adjusted(margin(), TooltipShape::pointerHeight + margin(), -margin(), -margin()); }
    int margin() const { return int(elevation_) + 2; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF b = body();
        QPainterPath path = TooltipShape::path(b.size()).translated(b.topLeft());
        // A soft shadow under the bubble for its elevation.
        for (int i = int(elevation_); i >= 1; --i) {
            // Strokes of shrinking width overlap, so the shadow is darkest at the edge. Elevation
            // 5 draws five strokes, 6 down to 1.2 wide, each with alpha 40 / 5 = 8.
            p.setPen(QPen(QColor(0, 0, 0, int(40 / elevation_)), i * 1.2));
            p.drawPath(path.translated(0, elevation_ / 3));
        }
        p.fillPath(path, Qt::white);
    }

private:
    qreal elevation_;
};
}  // namespace

PopupMenuOverlay* PopupMenuOverlay::current() {
    return g_open;
}

PopupMenuOverlay::PopupMenuOverlay(QWidget* window, const QList<Entry>& entries, qreal elevation) : QWidget(window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(window->rect());
    setFocusPolicy(Qt::StrongFocus);
    window->installEventFilter(this);
    auto* bubble = new Bubble(elevation);
    bubble->setParent(this);
    panel_ = bubble;
    auto* column = new QVBoxLayout(bubble);
    const int m = bubble->margin();
    column->setContentsMargins(m, TooltipShape::pointerHeight + m + 8, m, m + 8);
    column->setSpacing(0);
    int widest = 0;
    for (int i = 0; i < entries.size(); ++i) {
        KitButton::Look l;
        l.text = entries[i].label;
        l.textStyle = regular4.copyWith(KitColor::darkText);
        l.textColor = KitColor::argb(KitColor::darkText);
        l.icon = entries[i].icon;
        l.iconWidth = 20;
        l.gap = 10;
        l.paddingH = 16;
        l.radius = 0;
        l.contentAlign = Qt::AlignLeft;
        l.pressedOverlay = QColor(0, 0, 0, 30);
        l.hoverOverlay = QColor(0, 0, 0, 10);
        // The index is captured, so buttons_ and actions_ must be filled in the same order.
        auto* b = new KitButton(l, [this, i] { choose(i); });
        b->setObjectName(entries[i].objectName.isEmpty() ? QStringLiteral("menuEntry") : entries[i].objectName);
        b->setFixedHeight(48);
        column->addWidget(b);
        buttons_.append(b);
        actions_.append(entries[i].action);
        // A widest button of 130 gives (130 + 55) / 56 * 56 = 168, as the integer division rounds
        // up to the next step.
        widest = qMax(widest, b->sizeHint().width());
    }
    // The toolkit's menu width: at least 112, in steps of 56.
    const int w = qMax(112, (widest + 55) / 56 * 56);
    // The height comes from the column's size hint, so this has to follow the last added entry.
    bubble->setFixedSize(w + 2 * m, bubble->sizeHint().height());
}

PopupMenuOverlay* PopupMenuOverlay::open(QWidget* anchor, QPoint offset, const QList<Entry>& entries, qreal elevation,
                                         const QString& name) {
    if (g_open) g_open->dismiss();
    QWidget* window = anchor->window();
    auto* o = new PopupMenuOverlay(window, entries, elevation);
    o->setObjectName(name);
    auto* bubble = static_cast<Bubble*>(o->panel_);
    const int m = bubble->margin();
    QPoint body = anchor->mapTo(window, QPoint(0, 0)) + offset;
    // Kept inside the window, shadow included.
    body.setX(qBound(m, body.x(), qMax(m, window->width() - bubble->width() + m)));
    // The inner qMax keeps the upper bound from dropping below the lower one when the window is
    // smaller than the menu.
    body.setY(qBound(8, body.y(), qMax(8, window->height() - 8 - (bubble->height() - 2 * m - TooltipShape::pointerHeight))));
    // From body corner to widget corner: at elevation 5 the margin is 7, so the widget starts 7
    // left of and 17 above the body.
    bubble->move(body - QPoint(m, m + TooltipShape::pointerHeight));
    o->show();
    o->raise();
    o->setFocus();
    g_open = o;
    return o;
}

void PopupMenuOverlay::choose(int i) {
    if (i < 0 || i >= actions_.size()) return;
    // Copied first, so the call below does not depend on the menu's members. An index out of range
    // does nothing, and an empty action only closes the menu.
    auto action = actions_[i];
    dismiss();
    if (action) action();
}

void PopupMenuOverlay::dismiss() {
    hide();
    // An older menu dismissed late must not clear the record of a newer one.
    if (g_open == this) g_open = nullptr;
    deleteLater();
}

void PopupMenuOverlay::mousePressEvent(QMouseEvent* e) {
    // The geometry is the whole bubble widget, so a press on its shadow margin or beside the
    // pointer keeps the menu open.
    if (!panel_->geometry().contains(e->pos())) dismiss();
}

void PopupMenuOverlay::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) dismiss();
    else QWidget::keyPressEvent(e);
}

bool PopupMenuOverlay::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // The window still handles its own resize; only the layer follows it, while the bubble stays
    // where open() put it.
    return false;
}
