/*
 * Draws the title bar and does the work a system frame would do: moving, minimising, maximising
 * and closing the window. The logo area, the title area and the window itself all report to
 * eventFilter(), which turns mouse events on the two areas into moves and toggles, and state
 * changes of the window into a refreshed middle button. refreshMaxButton() reads the state from
 * the window, so the button is right even when something else changed it.
 */
#include "infrastructure/component/organism/global/window_buttons.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

namespace {
constexpr QRgb kHover = 0xFF404040;       // the frame's default button hover
constexpr QRgb kCloseHover = 0xFFD32F2F;  // close turns red under the mouse
constexpr QRgb kCloseDown = 0xFFB71C1C;

QToolButton* frameButton(const char* name, const char* icon, QRgb hover, QRgb down) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(46, WindowButtons::barHeight);
    b->setIcon(QIcon(Assets::svg(QString::fromLatin1(icon), 16, QColor(Qt::white), 2.0)));
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(true);
    // A click on a frame button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    // name() gives the colour as #rrggbb without its alpha, so only opaque colours come through
    // unchanged.
    b->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent}"
                                    "QToolButton:hover{background:%1}QToolButton:pressed{background:%2}")
                         .arg(QColor::fromRgba(hover).name(), QColor::fromRgba(down).name()));
    return b;
}
}  // namespace

WindowButtons::WindowButtons(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("windowButtons"));
    setFixedHeight(barHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    logoArea_ = new QWidget;
    logoArea_->setObjectName(QStringLiteral("windowLogoArea"));
    auto* logoRow = new QHBoxLayout(logoArea_);
    logoRow->setContentsMargins(8, 0, 0, 0);
    auto* logo = new KitLabel;
    logo->setObjectName(QStringLiteral("windowLogo"));
    logo->setPixmap(Assets::svgFit(QStringLiteral("assets/icons/ic_veltaro.svg"), 30, barHeight - 6, std::nullopt, 2.0));
    // The label lets the mouse through, so that presses land on the area around it, which is the
    // one being filtered.
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    logoRow->addWidget(logo);
    row->addWidget(logoArea_);

    titleArea_ = new QWidget;
    titleArea_->setObjectName(QStringLiteral("windowTitleArea"));
    auto* titleRow = new QHBoxLayout(titleArea_);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto* title = new KitLabel(QStringLiteral("Quorbit"));
    title->setObjectName(QStringLiteral("windowTitle"));
    headingSemi5.copyWith(KitColor::white).applyTo(title);
    title->setAlignment(Qt::AlignCenter);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleRow->addWidget(title);
    // The only stretch in the row: the title area takes all spare width and pushes the buttons to
    // the right end.
    row->addWidget(titleArea_, 1);

    min_ = frameButton("windowMinimize", "assets/icons/ic_window_minimize.svg", kHover, 0xFF202020);
    max_ = frameButton("windowMaximize", "assets/icons/ic_window_maximize.svg", kHover, 0xFF202020);
    close_ = frameButton("windowClose", "assets/icons/ic_window_close.svg", kCloseHover, kCloseDown);
    row->addWidget(min_);
    row->addWidget(max_);
    row->addWidget(close_);

    // window() is looked up at the click, so the buttons act on the window the bar sits in by
    // then.
    connect(min_, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(max_, &QToolButton::clicked, this, [this] { toggleMaximized(); });
    // Closing the one window ends the program.
    connect(close_, &QToolButton::clicked, this, [this] { window()->close(); });

    logoArea_->installEventFilter(this);
    // The bar may be built before it is inside its final window; showEvent() installs the filter
    // again for that case.
    if (QWidget* w = parent ? parent->window() : nullptr) w->installEventFilter(this);
    titleArea_->installEventFilter(this);
    refreshMaxButton();
}

void WindowButtons::toggleMaximized() {
    QWidget* w = window();
    if (w->isMaximized()) w->showNormal();
    else w->showMaximized();
    // Refreshed at once; the window's state change event runs the same refresh again, which does
    // no harm.
    refreshMaxButton();
}

void WindowButtons::refreshMaxButton() {
    restore_ = window() && window()->isMaximized();
    // The object name changes with the state, so a lookup by name finds this button only under the
    // current one.
    max_->setObjectName(restore_ ? QStringLiteral("windowRestore") : QStringLiteral("windowMaximize"));
    max_->setIcon(QIcon(Assets::svg(restore_ ? QStringLiteral("assets/icons/ic_window_restore.svg")
                                             : QStringLiteral("assets/icons/ic_window_maximize.svg"),
                                    16, QColor(Qt::white), 2.0)));
}

bool WindowButtons::eventFilter(QObject* watched, QEvent* e) {
    if (watched == window() && e->type() == QEvent::WindowStateChange) {
        refreshMaxButton();
        // Not consumed, so the window still handles its own state change.
        return false;
    }
    if (watched != logoArea_ && watched != titleArea_) return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() != Qt::LeftButton) return false;
        manualDrag_ = false;
        QWindow* handle = window()->windowHandle();
        // The system move keeps snapping and multi-monitor behaviour; a manual move is the fallback.
        if (!handle || !handle->startSystemMove()) {
            manualDrag_ = true;
            // The grip point inside the frame: a press at (500, 210) on a window at (400, 200)
            // gives (100, 10). Moving the mouse to (530, 230) then puts the window at (430, 220).
            dragOffset_ = me->globalPosition().toPoint() - window()->frameGeometry().topLeft();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        // A move event names no single button, so the held ones are tested. A maximised window
        // stays put.
        if (manualDrag_ && (me->buttons() & Qt::LeftButton) && !window()->isMaximized())
            window()->move(me->globalPosition().toPoint() - dragOffset_);
        // Moves are swallowed only during a manual drag; otherwise they go on to the area.
        return manualDrag_;
    }
    case QEvent::MouseButtonRelease:
        manualDrag_ = false;
        return false;
    case QEvent::MouseButtonDblClick:
        // Qt sends this in place of the second press, so a double click does not start a second
        // drag.
        toggleMaximized();
        return true;
    default:
        return false;
    }
}

void WindowButtons::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The frame buttons are transparent at rest, so this fill is also their background.
    p.fillRect(rect(), KitColor::argb(KitColor::brandRed));
}

void WindowButtons::showEvent(QShowEvent*) {
    // Installing the same filter twice does not deliver events twice: Qt moves it to the front.
    // The test keeps a bar that is its own window from filtering itself.
    if (window() != this) window()->installEventFilter(this);
    refreshMaxButton();
}
