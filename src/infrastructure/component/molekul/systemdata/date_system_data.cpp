/*
 * Draws the period row and runs its dialog without holding any period itself: the label, the arrow
 * limits and the pick all live in the controller. An arrow click calls sdperiod::step, and
 * refresh() redraws the row when one of four watched controller signals changes. A left click on
 * the middle opens the dialog, whose route number in `dialog_` also stops a second one from
 * opening. In the dialog the toggle and the calendar hand each choice to the controller at once,
 * and OK then closes the dialog and applies the pick, unless the owner passed its own callback.
 */
#include "infrastructure/component/molekul/systemdata/date_system_data.h"

#include "infrastructure/component/atom/date/calendar_picker.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/loading/loading_text.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/text.h"
#include "platform/navigator.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"
#include "presentation/systemdata/controllers/systemdata_period.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The button gets no icon here, because refresh() paints it in a tint that follows the arrow's
// state.
QToolButton* dsdArrow(const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIconSize(QSize(23, 23));
    return b;
}

}  // namespace

DateSystemData::DateSystemData(SystemdataController* controller, std::function<void()> onOk,
                               std::function<void()> onCancel, QWidget* parent)
    : QFrame(parent), c_(controller), onOk_(std::move(onOk)), onCancel_(std::move(onCancel)) {
    setObjectName(QStringLiteral("dateSystemData"));
    setFixedHeight(40);
    setStyleSheet(QStringLiteral("#dateSystemData { background: #F2F2F2; border-radius: 20px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    previous_ = dsdArrow(QStringLiteral("previousArrow"), this);
    next_ = dsdArrow(QStringLiteral("nextArrow"), this);
    middle_ = new QWidget(this);
    middle_->setObjectName(QStringLiteral("dateMiddle"));
    middle_->setCursor(Qt::PointingHandCursor);
    // The middle part is a plain widget without a clicked signal, so its mouse releases are caught
    // in eventFilter().
    middle_->installEventFilter(this);
    auto* mid = new QHBoxLayout(middle_);
    mid->setContentsMargins(0, 0, 0, 0);
    mid->setSpacing(6);
    auto* icon = new KitLabel(middle_);
    icon->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_date.svg"), 18, QColor::fromRgba(kArrowOn)));
    label_ = new KitLabel(middle_);
    label_->setObjectName(QStringLiteral("dateLabel"));
    label_->setFont(headingB5.font());
    loading_ = new LoadingText(middle_);
    loading_->setObjectName(QStringLiteral("dateLoading"));
    mid->addWidget(icon);
    mid->addWidget(label_);
    mid->addWidget(loading_);
    row->addWidget(previous_);
    row->addStretch();
    row->addWidget(middle_);
    row->addStretch();
    row->addWidget(next_);
    // The click reaches sdperiod::step whatever the tint, since arrowEnabled() chooses a colour
    // and does not disable the button.
    connect(previous_, &QToolButton::clicked, this, [this] {
        if (c_) sdperiod::step(*c_, false);
    });
    connect(next_, &QToolButton::clicked, this, [this] {
        if (c_) sdperiod::step(*c_, true);
    });
    // These four are the fields refresh() and arrowEnabled() read. A new field used there needs
    // its signal in this list, or the row keeps showing the old state.
    if (c_) {
        for (auto* sig : {c_->isDisableNext.signal(), c_->isDisablePrevious.signal(), c_->chart.isRefreshChart.signal(),
                          c_->dateLabel.signal()})
            connect(sig, &qb::RxSignal::changed, this, &DateSystemData::refresh);
    }
    refresh();
}

// Both arrows count as disabled during a chart run, whatever their own flags say, so the pair
// turns grey together with the "Loading" text.
bool DateSystemData::arrowEnabled(bool next) const {
    if (!c_ || c_->chart.isRefreshChart()) return false;
    return next ? !c_->isDisableNext() : !c_->isDisablePrevious();
}

// The tint is part of the drawn pixmap, so both icons are drawn anew on each change, at the
// screen's pixel ratio to stay sharp.
void DateSystemData::refresh() {
    if (!c_) return;
    for (bool isNext : {false, true}) {
        const QColor tint = QColor::fromRgba(arrowEnabled(isNext) ? kArrowOn : kArrowOff);
        auto* b = isNext ? next_ : previous_;
        b->setIcon(QIcon(Assets::svg(isNext ? QStringLiteral("assets/icons/ic_arrownext.svg")
                                            : QStringLiteral("assets/icons/ic_arrowback.svg"),
                                     23, tint, devicePixelRatioF())));
    }
    const bool running = c_->chart.isRefreshChart();
    label_->setText(c_->dateLabel());
    label_->setVisible(!running);
    loading_->setVisible(running);
}

// Acts on the release of the left button and consumes it. Other events of the middle part go on to
// QFrame.
bool DateSystemData::eventFilter(QObject* watched, QEvent* event) {
    if (watched == middle_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openPeriodDialog();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void DateSystemData::openPeriodDialog() {
    // buildDialogColumn() uses `c_` unchecked, so this guard must stay in front of it. A nonzero
    // `dialog_` means a dialog is already up.
    if (!c_ || c_->chart.isRefreshChart() || dialog_) return;
    DialogVeltaro::Options o;
    o.column = buildDialogColumn();
    o.hide = false;
    o.barrierDismissible = false;
    QPointer<DateSystemData> self(this);
    // Setting `dialog_` back to 0 lets the guard above pass again. The QPointer covers a row that
    // is destroyed before the callback runs.
    dialog_ = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o, [self] {
        if (self) self->dialog_ = 0;
    });
}

QPushButton* DateSystemData::textButton(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(headingB4.font());
    b->setStyleSheet(QStringLiteral("QPushButton { color: #E11F26; border: none; padding: 6px 12px; }"));
    return b;
}

// Both looks share the same height, border width and padding, so switching the choice does not
// shift the layout.
void DateSystemData::styleTypeButton(QPushButton* b, bool chosen) {
    b->setFixedHeight(35);
    b->setStyleSheet(chosen ? QStringLiteral("QPushButton { background: #E11F26; color: white; border: 1px solid "
                                             "#E11F26; border-radius: 6px; padding: 0 16px; }")
                            : QStringLiteral("QPushButton { background: white; color: #E11F26; border: 1px solid "
                                             "#E11F26; border-radius: 6px; padding: 0 16px; }"));
}

// Harmless to call twice: the second call finds `dialog_` at 0 and pops nothing.
void DateSystemData::closeDialog() {
    if (dialog_) qb::Navigator::instance().popRoute(dialog_);
    dialog_ = 0;
}

// Needs a live `c_`. All widgets and the picker's controller have `column` as parent, so they are
// destroyed together with it.
QWidget* DateSystemData::buildDialogColumn() {
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    auto* toggle = new QHBoxLayout;
    auto* daily = new QPushButton(QStringLiteral("Daily"), column);
    auto* monthly = new QPushButton(QStringLiteral("Monthly"), column);
    daily->setObjectName(QStringLiteral("periodDaily"));
    monthly->setObjectName(QStringLiteral("periodMonthly"));
    toggle->addWidget(daily);
    toggle->addWidget(monthly);
    v->addLayout(toggle);

    auto* picking = new DatePickerController(column);
    const QDate first = QDate::fromString(c_->startDateDay(), QStringLiteral("yyyy-MM-dd"));
    const QDate last = QDate::fromString(c_->endDateDay(), QStringLiteral("yyyy-MM-dd"));
    // An empty or malformed start day parses to an invalid QDate, and the calendar then opens on
    // today.
    picking->setDisplayDate(first.isValid() ? first : c_->today());
    picking->setRange(first, last);
    // The handlers below belong to the dialog's column, not to this row, so they hold their own
    // guarded pointer to the controller.
    QPointer<SystemdataController> ctl(c_);
    CalendarPicker::Options po;
    po.controller = picking;
    po.minDate = QDate::fromString(c_->chart.activeSince(), QStringLiteral("yyyy-MM-dd"));
    po.maxDate = c_->today();
    po.boxWidth = 300;
    po.boxHeight = 250;
    // Runs while the dialog is still open. The picked range waits in the controller until
    // applyPickedPeriod().
    po.onRangeChanged = [ctl](QDate a, QDate b) {
        if (ctl) sdperiod::pickRange(*ctl, a, b);
    };
    auto* picker = new CalendarPicker(po, column);
    picker->setObjectName(QStringLiteral("periodPicker"));
    v->addWidget(picker, 0, Qt::AlignHCenter);

    // Type 1 is monthly. The comparison marks exactly one button: with type 1 `monthly` gives true
    // == true and is chosen, while `daily` gives false == true and is not; with type 0 it is the
    // reverse. The year view lets the user pick whole months.
    auto paintToggle = [daily, monthly, picking, ctl] {
        if (!ctl) return;
        const int type = ctl->periodTypePicked();
        for (auto* b : {daily, monthly}) styleTypeButton(b, (b == monthly) == (type == 1));
        picking->setView(type == 1 ? DatePickerController::View::Year : DatePickerController::View::Month);
    };
    paintToggle();
    // The type is stored first, because paintToggle reads it back from the controller.
    connect(daily, &QPushButton::clicked, column, [ctl, paintToggle] {
        if (ctl) sdperiod::pickType(*ctl, 0);
        paintToggle();
    });
    connect(monthly, &QPushButton::clicked, column, [ctl, paintToggle] {
        if (ctl) sdperiod::pickType(*ctl, 1);
        paintToggle();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = textButton(QStringLiteral("Cancel"), QStringLiteral("periodCancel"), column);
    auto* ok = textButton(QStringLiteral("OK"), QStringLiteral("periodOk"), column);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    v->addLayout(buttons);
    QPointer<DateSystemData> self(this);
    // A given `onCancel_` replaces the default completely, so closing the dialog is then up to
    // that callback.
    connect(cancel, &QPushButton::clicked, column, [self] {
        if (!self) return;
        if (self->onCancel_) return self->onCancel_();
        self->closeDialog();
    });
    // As with Cancel, a given `onOk_` takes over both closing and applying. By default the dialog
    // closes before the period is applied, and `c_` is checked again after the close.
    connect(ok, &QPushButton::clicked, column, [self] {
        if (!self) return;
        if (self->onOk_) return self->onOk_();
        self->closeDialog();
        if (self->c_) self->c_->applyPickedPeriod();
    });
    return column;
}
