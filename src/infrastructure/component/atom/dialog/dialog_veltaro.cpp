/*
 * Builds confirmation dialogs from one Options value and shows them as navigator routes. A heading
 * selects headingBody, its absence simpleBody; both draw on makeButtons and the small label, gap
 * and column helpers, and DialogFrame puts the box around the result. For showing, the navigator
 * gets a builder holding a copy of the options, and the returned route id lets the caller close
 * that very dialog later. Button callbacks are passed on as given, so closing the dialog is their
 * own task. nameButtons finds buttons by the object names set during building, so it can only
 * follow the showing.
 */
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/dialog/close_current_route.h"
#include "infrastructure/component/atom/dialog/dialog_frame.h"
#include "infrastructure/component/atom/scroll/content_high_scroll.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "platform/navigator.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QWidget* gap(int size, Qt::Orientation dir = Qt::Vertical) {
    QWidget* w = Gap{dir, size}.make();
    // The name carries the size but not the direction: a vertical and a horizontal gap of 20 are
    // both "gap20", so a lookup by name may match several.
    w->setObjectName(QStringLiteral("gap%1").arg(size));
    return w;
}

QLabel* text(const QString& s, const TextStyle& style, const char* name, bool centred) {
    auto* l = new KitLabel(s);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    l->setWordWrap(true);
    // Left out for headings, which keep the label's default alignment unless headingBody centres
    // them itself.
    if (centred) l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}

QLabel* picture(const QString& asset, qreal width, const char* name) {
    auto* l = new KitLabel;
    l->setObjectName(QString::fromLatin1(name));
    // The last argument is a pixel ratio, fixed at 2 here, where the dropdown passes its widget's
    // own.
    l->setPixmap(Assets::svg(asset, width, std::nullopt, 2.0));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A thickness-2 divider in the theme's divider colour, with the toolkit's 16 of height.
QWidget* divider() {
    class Line : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            // Centred in the height: at 16 the line covers y 7 to 9. An alpha of 31 out of 255 is
            // about 12% black.
            p.fillRect(QRectF(0, height() / 2.0 - 1, width(), 2), QColor(0, 0, 0, 31));
        }
    };
    auto* w = new Line;
    w->setObjectName(QStringLiteral("dialogDivider"));
    w->setFixedHeight(16);
    return w;
}

// The scrolling custom body: it asks for the body's whole height and gives way, down to a small
// minimum, to what the window leaves; the dialog's barrier never hands the dialog more than its
// own height. A body that grows (files picked into it) grows the dialog with it, so what it holds
// at its foot stays in sight instead of scrolling away behind a bar.
class DialogBodyScroll : public ContentHighScroll {
public:
    QSize sizeHint() const override {
        const QWidget* body = widget();
        // Before setWidget there is no body to measure, so the base class answers.
        if (!body) return QScrollArea::sizeHint();
        const QSize s = bodyHint();
        // The bar's width is added even while no bar shows; otherwise its appearance would cut
        // into the body, as horizontal scrolling is off.
        return {s.width() + verticalScrollBar()->sizeHint().width(), s.height()};
    }
    // The body scrolls vertically only: the area is as wide as the body (and its scroll bar),
    // and never taller than the body.
    void fitToBody() {
        if (!widget()) return;
        const QSize hint = bodyHint();
        setMinimumWidth(hint.width() + verticalScrollBar()->sizeHint().width());
        // A body 500 high may shrink to 120 and grow to 500; one 80 high is held at exactly 80,
        // because both limits become 80.
        setMinimumHeight(qMin(hint.height(), 120));
        // The lower bound of 1 keeps an empty body from giving a maximum height of 0.
        setMaximumHeight(qMax(hint.height(), 1));
    }

protected:
    void contentChanged() override {
        // The limits are renewed before the layout is told to ask again; in the other order it
        // could measure against the old ones.
        fitToBody();
        updateGeometry();
    }

private:
    // A widget's size hint comes from its layout and ignores a minimum set on the widget itself,
    // such as the 400 of the print dialog's content, so the larger of the two counts in each
    // direction.
    QSize bodyHint() const { return widget()->sizeHint().expandedTo(widget()->minimumSize()); }
};

// A null member stands for a button that was not asked for; the code that builds the rows passes
// it on as it is.
struct Buttons {
    QWidget* outlined = nullptr;
    QWidget* filled = nullptr;
};

Buttons makeButtons(const DialogVeltaro::Options& o) {
    Buttons b;
    // The callback decides, not the text: a stringConfirm without onConfirm yields no button.
    if (o.onConfirm) {
        b.outlined = new OutlinedVeltaroButton({.text = o.stringConfirm,
                                                .textStyle = o.styleTextOutline.value_or(headingSemi3.copyWith(KitColor::brandRed)),
                                                .borderColor = KitColor::brandRed,
                                                .onPressed = o.onConfirm,
                                                .shape = o.radius,
                                                .height = 30});
        b.outlined->setObjectName(QStringLiteral("dialogOutlinedButton"));
    }
    // Despite its name, onCancel drives the filled, more prominent button; unsavedAlert puts
    // "Save" here.
    if (o.onCancel) {
        b.filled = new ElevatedVeltaroButton({.text = o.stringCancel,
                                              .textStyle = o.styleText.value_or(headingSemi3),
                                              .textColor = KitColor::white,
                                              .backgroundColor = KitColor::brandRed,
                                              .onPressed = o.onCancel,
                                              .shape = o.radius,
                                              .height = 30});
        b.filled->setObjectName(QStringLiteral("dialogFilledButton"));
    }
    return b;
}

QWidget* buttonRow(MainAxisAlignment alignment, const QList<QWidget*>& items, const char* name = "dialogButtonRow") {
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(name));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    // The list can hold nulls for a missing button or gap, so the helper that lays out the row has
    // to accept them.
    addAligned(h, items, alignment);
    return row;
}

QWidget* column(const QList<QWidget*>& items, QMargins padding, const char* name) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(padding);
    v->setSpacing(0);
    // Unlike in buttonRow, entries must not be null here. Adding them to the layout of w makes w
    // their parent, so they go when it goes.
    for (QWidget* i : items) v->addWidget(i);
    return w;
}

QWidget* simpleBody(MainAxisAlignment alignment, const DialogVeltaro::Options& o) {
    QList<QWidget*> items;
    const TextStyle dark = headingB3.copyWith(KitColor::darkText);
    if (o.title) {
        items << text(*o.title, dark, "dialogTitle", true);
        items << gap(20);
    }
    if (o.desc) {
        items << text(*o.desc, regular4.copyWith(KitColor::darkText), "dialogDesc", true);
        items << gap(30);
    }
    // Here the custom body joins title and description and does not scroll; in headingBody it
    // takes their place and does.
    if (o.column) items << o.column;
    // A description already brought its gap of 30. With only a title the gaps add up to 40 above
    // the buttons; with description and column there are 30 above the column and 20 below.
    if (o.column || !o.desc) items << gap(20);
    if (o.hide.value_or(true)) {
        const Buttons b = makeButtons(o);
        items << buttonRow(alignment, {b.outlined, o.onCancel ? gap(20, Qt::Horizontal) : nullptr, b.filled});
    }
    return column(items, QMargins(20, 20, 20, 20), "dialogBody");
}

// Lays out heading, divider and then one of two bodies: the standard icon, title and description,
// or the caller's column in a scroll area. Needs titleHeading to be set, which
// buildConfirmationDialog checks before calling.
QWidget* headingBody(MainAxisAlignment alignment, const DialogVeltaro::Options& o) {
    QList<QWidget*> items;
    const TextStyle headStyle = o.styleheading.value_or(headingSemi2.copyWith(KitColor::darkText));
    QLabel* head = text(*o.titleHeading, headStyle, "dialogHeading", false);
    // A centred heading comes without the close button, so such a dialog relies on its buttons or
    // the back step to be closed.
    if (o.centerTitleHeading.value_or(false)) {
        head->setAlignment(Qt::AlignCenter);
        items << head;
    } else {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("dialogHeadingRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        // The stretch of 1 gives the heading the spare width and pushes the close button to the
        // right edge.
        h->addWidget(head, 1);
        auto* close = new QToolButton;
        close->setObjectName(QStringLiteral("dialogHeadingClose"));
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        close->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_window_close.svg"), 24,
                                         KitColor::argb(KitColor::darkText), 2.0)));
        close->setIconSize(QSize(24, 24));
        close->setFixedSize(40, 40);
        auto action = o.onCloseTitleHeading ? o.onCloseTitleHeading : std::function<void()>(closeCurrentRoute);
        // The lambda owns a copy of the action, since the options are gone by the time of a click.
        // With the button as context, the connection ends together with it.
        QObject::connect(close, &QToolButton::clicked, close, [action] { action(); });
        h->addWidget(close);
        items << row;
    }
    items << gap(5);
    if (!o.hideDivider.value_or(false)) items << divider();
    items << gap(5);

    const bool showButtons = o.hide.value_or(true);
    // With the row hidden no buttons are created at all, so none are left without a parent.
    const Buttons b = showButtons ? makeButtons(o) : Buttons{};
    const bool both = o.onConfirm && o.onCancel;
    QList<QWidget*> buttons;
    // The gap only separates two buttons; a single one is aligned without an offset.
    if (showButtons) buttons = {b.outlined, both ? gap(20, Qt::Horizontal) : nullptr, b.filled};
    if (!o.column) {
        QList<QWidget*> inner;
        if (!o.icon.isEmpty()) {
            inner << picture(o.icon, o.sizeicon.value_or(100), "dialogIcon");
            inner << gap(20);
        }
        // Added even without a title, as an empty label, so the line keeps its place between icon
        // and description.
        inner << text(o.title.value_or(QString()), headingB3.copyWith(KitColor::darkText), "dialogTitle", true);
        inner << gap(20);
        if (o.desc) inner << text(*o.desc, regular4.copyWith(KitColor::darkText), "dialogDesc", true);
        else inner << gap(20);
        // Together with the branch above: 20 and 30 around a description, or 20 plus 20 between
        // title and buttons when there is none.
        if (o.desc) inner << gap(30);
        if (showButtons) inner << buttonRow(alignment, buttons);
        // No top padding, because the gap under the divider already separates this part from the
        // heading.
        items << column(inner, QMargins(20, 0, 20, 20), "dialogHeadingBody");
    } else {
        auto* scroll = new DialogBodyScroll;
        scroll->setObjectName(QStringLiteral("dialogScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(o.column);
        // Viewport and body both have to stay unfilled for the dialog's surface to show through.
        // setWidget switches the body's fill on, so clearing it has to come after that call.
        scroll->viewport()->setAutoFillBackground(false);
        o.column->setAutoFillBackground(false);
        // As tall as the custom body up to what the window leaves.
        o.column->adjustSize();
        // Needs the widget set above: without one fitToBody returns at once and the area would
        // keep its default limits.
        scroll->fitToBody();
        // Footer and buttons are added after the scroll area, not into it, so they stay in view
        // while the body scrolls.
        items << scroll;
        if (o.footer) {
            items << gap(14);
            items << o.footer;
        }
        // Takes the place of the button row as space at the foot.
        if (!showButtons) items << gap(20);
        if (showButtons) {
            // The buttons go into a row of their own, so that the alignment places the extra
            // widget and the button group as two units.
            if (o.columnBeforeButton)
                items << buttonRow(alignment, {o.columnBeforeButton, buttonRow(MainAxisAlignment::Start, buttons, "dialogInnerButtonRow")});
            else
                items << buttonRow(alignment, buttons);
        }
    }
    return column(items, QMargins(0, 0, 0, 0), "dialogBody");
}

}  // namespace

// The returned dialog has no parent yet; whoever calls this directly has to take ownership.
QWidget* DialogVeltaro::buildConfirmationDialog(MainAxisAlignment alignment, Options o) {
    // An empty but present heading still selects the heading layout; only an absent one gives the
    // simple body.
    QWidget* body = o.titleHeading ? headingBody(alignment, o) : simpleBody(alignment, o);
    QWidget* padded = column({body}, QMargins(20, 0, 20, 0), "dialogContent");
    return new DialogFrame(padded, QMargins(20, 0, 20, 0));
}

// The options are copied into the builder, but their widgets are plain pointers. One Options value
// with a column therefore serves a single dialog: a second build would pull the same widget out of
// the first.
int DialogVeltaro::confirmationDialog(MainAxisAlignment alignment, Options o, std::function<void()> onClosed) {
    // Unless the caller says otherwise, a click outside leaves the dialog open.
    const bool dismissible = o.barrierDismissible.value_or(false);
    return qb::Navigator::instance().pushDialog(
        [alignment, o] { return buildConfirmationDialog(alignment, o); }, qb::DialogOptions{.barrierDismissible = dismissible},
        [onClosed](const QVariant&) {
            // The route's result is dropped; callers learn of the outcome through the button
            // callbacks.
            if (onClosed) onClosed();
        });
}

// Acts on whatever is on top, so call it right after showing the dialog, before another route is
// pushed. A renamed button no longer answers to its generic name, so a second call does not find
// it again.
void DialogVeltaro::nameButtons(const ButtonNames& names) {
    QWidget* dialog = qb::Navigator::instance().currentWidget();
    // With no current widget there is nothing to rename, and the call does nothing.
    if (!dialog) return;
    const QList<QPair<QString, QString>> renames{{QStringLiteral("dialogOutlinedButton"), names.outlined},
                                                 {QStringLiteral("dialogFilledButton"), names.filled},
                                                 {QStringLiteral("dialogHeadingClose"), names.close}};
    for (const auto& [kit, own] : renames)
        if (!own.isEmpty())
            if (auto* b = dialog->findChild<QWidget*>(kit)) b->setObjectName(own);
}

// Has no buttons, so it goes through neither Options nor makeButtons; it is closed by an outside
// click or the back step.
QWidget* DialogVeltaro::buildUnderConstructionDialog() {
    QList<QWidget*> items{picture(QStringLiteral("assets/icons/ic_underconstruction.svg"), 150, "dialogIcon"), gap(10),
                          text(QStringLiteral("Under Construction"), headingSemi3, "dialogTitle", true), gap(10),
                          text(QStringLiteral("To make things right, we need some time to rebuild"), regular3, "dialogDesc", true)};
    QWidget* body = column(items, QMargins(20, 0, 20, 20), "dialogBody");
    return new DialogFrame(body, QMargins(8, 8, 8, 8));
}

int DialogVeltaro::underConstructionDialog() {
    return qb::Navigator::instance().pushDialog([] { return buildUnderConstructionDialog(); },
                                                qb::DialogOptions{.barrierDismissible = true});
}
