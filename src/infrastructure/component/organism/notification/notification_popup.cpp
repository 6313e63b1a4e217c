/*
 * Shows the newest entries of the home controller's notification list in a bubble on a transparent
 * layer that covers the whole window. open() closes an earlier popup, builds a new one from the
 * list as it stands, places it near the anchor and gives it focus. The content is not refreshed
 * while it is on show. Every way out goes through dismiss(), which hides the layer at once and
 * deletes it later, and g_openPopup remembers the one popup that is open.
 */
#include "infrastructure/component/organism/notification/notification_popup.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/notification/popup_notification_entry.h"
#include "infrastructure/component/organism/global/tooltip_shape.h"
#include "platform/navigator.h"
#include "presentation/home/controllers/home_controller.h"
#include "presentation/notification/notification_tap.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Being a QPointer, it also turns null when the window destroys the popup without a dismiss().
QPointer<NotificationPopup> g_openPopup;
constexpr int kElevation = 8;
// Clear space round the body for the shadow, which would otherwise be cut off at the widget's
// edge: 8 + 2 = 10 on each side.
constexpr int kMargin = kElevation + 2;
constexpr int kVerticalPadding = 8;

// The bubble: the app bar's menu outline over a soft shadow.
class NotificationBubble : public QWidget {
public:
    QRectF body() const {
        // The top gives up the pointer's height as well as the margin. The bubble's layout in the
        // constructor uses the same insets, so change the two together.
        return QRectF(rect()).adjusted(kMargin, TooltipShape::pointerHeight + kMargin, -kMargin, -kMargin);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF b = body();
        KitPaint::elevation(p, b, 10, kElevation);
        p.fillPath(TooltipShape::path(b.size()).translated(b.topLeft()), Qt::white);
    }
};

// The menu divider: 16 high with a hairline across its middle.
class Divider : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(0, height() / 2, width(), 1), KitColor::withOpacity(KitColor::black, 0.12));
    }
};

QLabel* label(const QString& text, const TextStyle& style, const QString& name) {
    auto* l = new KitLabel(text);
    l->setObjectName(name);
    style.copyWith(KitColor::themeText).applyTo(l);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
}  // namespace

// Heights are for the body alone, without pointer or margins. They stop growing at 380, and the
// scroll area takes whatever does not fit.
int NotificationPopup::heightFor(qsizetype count) {
    if (count <= 0) return 70;
    if (count == 1) return 200;
    if (count == 2) return 320;
    return 380;
}

NotificationPopup* NotificationPopup::current() {
    return g_openPopup;
}

NotificationPopup::NotificationPopup(QWidget* window, HomeController* home) : QWidget(window), home_(home) {
    setObjectName(QStringLiteral("notificationPopup"));
    setGeometry(window->rect());
    setFocusPolicy(Qt::StrongFocus);
    // The layer is a plain child of the window and in no layout, so it watches the window's
    // resizes to keep covering it.
    window->installEventFilter(this);

    const auto& held = home->notifications();
    auto* bubble = new NotificationBubble;
    bubble->setParent(this);
    panel_ = bubble;
    const int bodyHeight = heightFor(held.size());
    // The widget is larger than its body: with no notifications it is 350 + 20 = 370 wide and 70 +
    // 20 plus the pointer's height high.
    bubble->setFixedSize(kWidth + 2 * kMargin, bodyHeight + TooltipShape::pointerHeight + 2 * kMargin);
    auto* outer = new QVBoxLayout(bubble);
    outer->setContentsMargins(kMargin, TooltipShape::pointerHeight + kMargin, kMargin, kMargin);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("notificationPopupContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, kVerticalPadding, 0, kVerticalPadding);
    column->setSpacing(0);
    if (held.isEmpty()) {
        column->addStretch();
        column->addWidget(label(QStringLiteral("No notification yet"), headingB4.withWeight(QFont::DemiBold), QStringLiteral("popupEmptyTitle")));
        column->addWidget(label(QStringLiteral("When you get notification,they’ll show up here"), regular5,
                                QStringLiteral("popupEmptyDesc")));
        column->addStretch();
    } else {
        // With 8 held, entries 0 to 4 are made. Each click passes the same index that the entry
        // has in entries_, which choose() relies on.
        for (int i = 0; i < qMin<qsizetype>(kShown, held.size()); ++i) {
            auto* entry = new PopupNotificationEntry(held[i], kWidth);
            entry->setObjectName(QStringLiteral("popupNotification_%1").arg(i));
            connect(entry, &QAbstractButton::clicked, this, [this, i] { choose(i); });
            column->addWidget(entry);
            entries_.append(entry);
        }
        auto* divider = new Divider;
        divider->setObjectName(QStringLiteral("popupDivider"));
        divider->setFixedHeight(16);
        column->addWidget(divider);

        KitButton::Look look;
        look.text = QStringLiteral("See More");
        look.textStyle = headingB5;
        look.textColor = KitColor::argb(KitColor::themeText);
        look.radius = 0;
        auto* more = new KitButton(look, [this] {
            dismiss();
            qb::Navigator::instance().toNamed(QStringLiteral("/notification"));
        });
        more->setObjectName(QStringLiteral("popupSeeMore"));
        more->setFixedHeight(48);
        column->addWidget(more);
        seeMore_ = more;
    }

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("notificationPopupScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea{background:transparent}"));
    scroll_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll_->setWidget(content);
    scroll_->setFixedSize(kWidth, bodyHeight);
    outer->addWidget(scroll_);
}

NotificationPopup* NotificationPopup::open(QWidget* anchor, HomeController* home) {
    if (!anchor || !home) return nullptr;
    if (g_openPopup) g_openPopup->dismiss();
    QWidget* window = anchor->window();
    auto* popup = new NotificationPopup(window, home);
    QWidget* bubble = popup->panel_;
    // The body's wanted corner, in window coordinates. In a window 1000 wide, an anchor at x 900
    // asks for 892 and is held to 1000 - 8 - 350 = 642. In one 300 wide the upper limit would be
    // -58, so qMax raises it to 8 and qBound still gets a valid range.
    QPoint body = anchor->mapTo(window, QPoint(0, 0)) + QPoint(-8, 65);
    // Kept inside the window with 8 of room, as the app bar's other menu.
    body.setX(qBound(8, body.x(), qMax(8, window->width() - 8 - kWidth)));
    body.setY(qMax(8, body.y()));
    // The bubble starts one margin left of its body, and one margin plus the pointer above it, so
    // that is taken off to put the body itself on the computed point.
    bubble->move(body - QPoint(kMargin, kMargin + TooltipShape::pointerHeight));
    popup->show();
    popup->raise();
    // Without the focus, Escape would not reach keyPressEvent().
    popup->setFocus();
    g_openPopup = popup;
    return popup;
}

// Usually runs inside a click or key handler of the popup or one of its children, so the deletion
// waits for the event loop.
void NotificationPopup::dismiss() {
    hide();
    // Only the popup on record clears the record, so a late dismiss() of an older one leaves its
    // successor registered.
    if (g_openPopup == this) g_openPopup = nullptr;
    deleteLater();
}

void NotificationPopup::choose(int i) {
    if (i < 0 || i >= entries_.size()) return;
    // The notification and the controller pointer are copied out before dismiss(), so the tap
    // steps do not lean on a popup already due for deletion. An index without an entry, such as
    // any index in the empty notice, has returned above.
    const notification::DataElement n = entries_[i]->notification();
    QPointer<HomeController> home = home_;
    dismiss();
    // The lambda looks up the shared controller when it is called, not here.
    NotificationTap::run(home, n, NotificationTap::From::Popup,
                         [] { return static_cast<NotificationHolder*>(HomeController::shared()); });
}

void NotificationPopup::mousePressEvent(QMouseEvent* e) {
    // The panel's rectangle includes the shadow margin and the pointer strip, so a press there
    // does not close the popup.
    if (!panel_->geometry().contains(e->pos())) dismiss();
}

void NotificationPopup::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) dismiss();
    else QWidget::keyPressEvent(e);
}

// Only the layer is resized; the bubble stays where open() put it. Returning false lets the window
// handle its events as usual.
bool NotificationPopup::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}
