/*
 * Draws a calendar on one fixed-size widget without child widgets and turns mouse presses into
 * paging, view changes and picks. The view, shown month, selected day and range live in the shared
 * controller. Handlers only write to it, and its `changed` signal schedules the repaint that shows
 * the result. Painting and hit testing use the same rectangle functions, so a press lands on the
 * cell that was drawn there. In range mode the controller's single selected day is neither set nor
 * painted.
 */
#include "infrastructure/component/atom/date/calendar_picker.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QDateTime>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kWeekdayRow = 30;
// A 31-day month that starts on Saturday needs 6 + 31 = 37 cells, more than five rows of seven can
// hold.
constexpr int kWeeks = 6;
constexpr int kYearColumns = 3;
constexpr int kYearRows = 4;
constexpr qreal kArrowWidth = 32;
constexpr QRgb kDisabledText = 0x61000000;  // black at 38 %

// A fixed locale keeps month and weekday names in English whatever the system language is.
QLocale english() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QDate firstOfMonth(QDate d) {
    return QDate(d.year(), d.month(), 1);
}
}  // namespace

// The controller is used but not owned, and may be null: the widget then paints the month view and
// ignores presses.
CalendarPicker::CalendarPicker(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(QStringLiteral("calendarPicker"));
    setFixedSize(o_.boxWidth, o_.boxHeight);
    // No valid day is on or before an invalid date, so without this fallback nothing could be
    // picked.
    if (!o_.maxDate.isValid()) o_.maxDate = QDate::currentDate();
    if (o_.controller) connect(o_.controller, &DatePickerController::changed, this, qOverload<>(&QWidget::update));
}

// Tries a plain date, then a date with time, then the same with each space turned into "T". Empty
// or unreadable text gives no value.
std::optional<QDate> CalendarPicker::parseDate(const QString& text) {
    const QString t = text.trimmed();
    if (QDate d = QDate::fromString(t, Qt::ISODate); d.isValid()) return d;
    // `date()` is the day in the text's own time zone, so no conversion can move it across
    // midnight.
    if (QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs); dt.isValid()) return dt.date();
    if (QDateTime dt = QDateTime::fromString(QString(t).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
        dt.isValid())
        return dt.date();
    return std::nullopt;
}

QString CalendarPicker::formatDate(QDate day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// `d` must be valid, since the constructor's fallback to today is not applied here.
void CalendarPicker::setMaxDate(QDate d) {
    o_.maxDate = d;
    update();
}

// Both limits are themselves selectable.
bool CalendarPicker::isSelectable(QDate day) const {
    return day.isValid() && day >= o_.minDate && day <= o_.maxDate;
}

// The display date may be any day of its month. It is cut back to the 1st, which the paging tests
// and the day loops rely on.
QDate CalendarPicker::shownMonth() const {
    QDate d = o_.controller ? o_.controller->displayDate() : QDate();
    // With today 2024-05-20 and a latest date of 2024-03-10, March 2024 is shown.
    if (!d.isValid()) d = std::min(QDate::currentDate(), o_.maxDate);
    return firstOfMonth(d);
}

QString CalendarPicker::title() const {
    const QDate m = shownMonth();
    if (o_.controller && o_.controller->view() == DatePickerController::View::Year) return QString::number(m.year());
    return english().toString(m, QStringLiteral("MMMM yyyy"));
}

// In the default box the title spans x 0 to 186, the backward arrow 186 to 218 and the forward
// arrow 218 to 250.
QRectF CalendarPicker::titleRect() const {
    return QRectF(0, 0, o_.boxWidth - 2 * kArrowWidth, headerHeight);
}
QRectF CalendarPicker::backwardRect() const {
    return QRectF(o_.boxWidth - 2 * kArrowWidth, 0, kArrowWidth, headerHeight);
}
QRectF CalendarPicker::forwardRect() const {
    return QRectF(o_.boxWidth - kArrowWidth, 0, kArrowWidth, headerHeight);
}

// Counts cells from the top left, blanks included. May 2024 starts on a Wednesday, so `lead` is 3
// and the 15th is cell 17: column 3, row 2. In the default box rows are 30 high, so its top is 40
// + 30 + 60 = 130.
QRectF CalendarPicker::dayRect(QDate day) const {
    if (!o_.controller || o_.controller->view() != DatePickerController::View::Month) return {};
    const QDate first = shownMonth();
    if (!day.isValid() || firstOfMonth(day) != first) return {};
    // `dayOfWeek` runs from 1 for Monday to 7 for Sunday, and the remainder turns Sunday into 0.
    const int lead = first.dayOfWeek() % 7;  // weeks start on Sunday
    const int cell = lead + day.day() - 1;
    const qreal w = qreal(o_.boxWidth) / 7;
    const qreal h = (o_.boxHeight - headerHeight - kWeekdayRow) / kWeeks;
    return QRectF((cell % 7) * w, headerHeight + kWeekdayRow + (cell / 7) * h, w, h);
}

// August is index 7, so column 1 of row 2. In the default box rows are 52.5 high and its top is 40
// + 105 = 145.
QRectF CalendarPicker::monthRect(int month) const {
    if (!o_.controller || o_.controller->view() != DatePickerController::View::Year || month < 1 || month > 12) return {};
    const qreal w = qreal(o_.boxWidth) / kYearColumns;
    const qreal h = qreal(o_.boxHeight - headerHeight) / kYearRows;
    const int i = month - 1;
    return QRectF((i % kYearColumns) * w, headerHeight + (i / kYearColumns) * h, w, h);
}

// The next page opens once its first day is reachable: from March, a latest date of 1 April allows
// paging and 31 March does not.
bool CalendarPicker::canPageForward() const {
    const QDate m = shownMonth();
    const QDate next = o_.controller && o_.controller->view() == DatePickerController::View::Year
                           ? QDate(m.year() + 1, 1, 1)
                           : m.addMonths(1);
    return next <= o_.maxDate;
}

bool CalendarPicker::canPageBackward() const {
    const QDate m = shownMonth();
    const bool year = o_.controller && o_.controller->view() == DatePickerController::View::Year;
    // `m` is the 1st, so one day back is the last day of the month before.
    const QDate lastOfPrevious = year ? QDate(m.year() - 1, 12, 31) : m.addDays(-1);
    return lastOfPrevious >= o_.minDate;
}

// Paging moves the displayed date only; the selection and the range stay as they are.
void CalendarPicker::pageForward() {
    if (!o_.controller || !canPageForward()) return;
    const QDate m = shownMonth();
    o_.controller->setDisplayDate(o_.controller->view() == DatePickerController::View::Year ? m.addYears(1) : m.addMonths(1));
}

void CalendarPicker::pageBackward() {
    if (!o_.controller || !canPageBackward()) return;
    const QDate m = shownMonth();
    o_.controller->setDisplayDate(o_.controller->view() == DatePickerController::View::Year ? m.addYears(-1) : m.addMonths(-1));
}

// Needs a controller and `onRangeChanged`, both checked by `pick`. Pressing the 20th and then the
// 12th reports 12 to 20, the same day twice reports a one-day range, and a further press starts a
// new range.
void CalendarPicker::pickRangeEnd(QDate day) {
    const QDate start = o_.controller->rangeStart();
    if (!start.isValid() || o_.controller->rangeEnd().isValid()) {
        // The invalid end marks the range as waiting for its second press, and the callback is not
        // run yet.
        o_.controller->setRange(day, QDate());
        return;
    }
    const QDate first = std::min(start, day), last = std::max(start, day);
    o_.controller->setRange(first, last);
    o_.onRangeChanged(first, last);
}

// True when [first, last] overlaps the selected range.
bool CalendarPicker::inRange(QDate first, QDate last) const {
    if (!o_.controller || !o_.onRangeChanged) return false;
    const QDate a = o_.controller->rangeStart();
    // While the second press is awaited the start stands for both ends, so the first day is
    // already marked.
    const QDate b = o_.controller->rangeEnd().isValid() ? o_.controller->rangeEnd() : a;
    return a.isValid() && first <= b && last >= a;
}

void CalendarPicker::pick(QDate day) {
    if (!o_.controller) return;
    if (o_.onRangeChanged) {
        // In the year view `day` is the 1st of a month, which may lie before the earliest date
        // while the month's last day does not. With a minimum of 15 March, March is still
        // accepted, as 1 March.
        if (isSelectable(day) || (o_.controller->view() == DatePickerController::View::Year &&
                                  isSelectable(day.addMonths(1).addDays(-1))))
            pickRangeEnd(day);
        return;
    }
    if (!isSelectable(day)) return;
    o_.controller->setSelectedDate(day);
    // Runs even when the same day is picked again, although the controller then emits nothing.
    if (o_.onSelectionChanged) o_.onSelectionChanged(day);
}

void CalendarPicker::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !o_.controller) return;
    const QPointF at = e->position();
    // `QRectF::contains` includes the edges, so the order decides shared ones: forward wins over
    // backward, and backward over the title. A press on a disabled arrow ends here too.
    if (forwardRect().contains(at)) return pageForward();
    if (backwardRect().contains(at)) return pageBackward();
    if (titleRect().contains(at)) {
        if (o_.viewNavigation && o_.controller->view() == DatePickerController::View::Month)
            o_.controller->setView(DatePickerController::View::Year);
        return;
    }
    const QDate m = shownMonth();
    if (o_.controller->view() == DatePickerController::View::Year) {
        for (int month = 1; month <= 12; ++month) {
            if (!monthRect(month).contains(at)) continue;
            const QDate first(m.year(), month, 1);
            // The same test paints the month pale in `paintYear`, so a pale month does not react.
            if (!isSelectable(first) && !isSelectable(first.addMonths(1).addDays(-1))) return;
            if (o_.viewNavigation) {
                // Set before the view, so a listener told of the view change already finds the
                // pressed month.
                o_.controller->setDisplayDate(first);
                o_.controller->setView(DatePickerController::View::Month);
            } else {
                // With a minimum of 15 March, pressing March picks the 15th, because `pick` would
                // refuse the 1st. A range keeps the 1st.
                pick(o_.onRangeChanged ? first : std::max(first, o_.minDate));
            }
            return;
        }
        return;
    }
    // Presses on the weekday names or on blank cells match no day and do nothing.
    for (QDate d = m; d.month() == m.month(); d = d.addDays(1))
        if (dayRect(d).contains(at)) return pick(d);
}

void CalendarPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    paintHeader(p);
    if (o_.controller && o_.controller->view() == DatePickerController::View::Year) paintYear(p);
    else paintMonth(p);
}

void CalendarPicker::paintHeader(QPainter& p) {
    p.setFont(headingB4.font());
    p.setPen(QColor::fromRgba(KitColor::themeText));
    p.drawText(titleRect().adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title());
    auto chevron = [&](const QRectF& r, bool forward, bool enabled) {
        const QPointF c = r.center();
        QPainterPath path;
        // The sign mirrors one shape: the tip is 3 right of the centre for forward and 3 left of
        // it for backward.
        const qreal s = forward ? 1 : -1;
        path.moveTo(c + QPointF(-3 * s, -6));
        path.lineTo(c + QPointF(3 * s, 0));
        path.lineTo(c + QPointF(-3 * s, 6));
        p.setPen(QPen(QColor::fromRgba(enabled ? KitColor::darkText : kDisabledText), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    chevron(backwardRect(), false, canPageBackward());
    chevron(forwardRect(), true, canPageForward());
}

void CalendarPicker::paintMonth(QPainter& p) {
    const QLocale en = english();
    const qreal w = qreal(o_.boxWidth) / 7;
    p.setFont(regular5.font());
    p.setPen(QColor::fromRgba(KitColor::darkText));
    for (int i = 0; i < 7; ++i) {
        // `dayName` numbers Monday 1 to Sunday 7.
        const int weekday = i == 0 ? 7 : i;  // Sunday first
        p.drawText(QRectF(i * w, headerHeight, w, kWeekdayRow), Qt::AlignCenter,
                   en.dayName(weekday, QLocale::ShortFormat));
    }
    const QDate m = shownMonth();
    const QDate today = QDate::currentDate();
    const QDate selected = o_.controller ? o_.controller->selectedDate() : QDate();
    p.setFont(regular5.font());
    for (QDate d = m; d.month() == m.month(); d = d.addDays(1)) {
        const QRectF cell = dayRect(d);
        // In the default box cells are about 35.7 by 30, so the radius is 15 - 2 = 13.
        const qreal r = std::min(cell.width(), cell.height()) / 2 - 2;
        QRgb text = isSelectable(d) ? KitColor::themeText : kDisabledText;
        // The first matching mark wins: range, then selected day, then today. A day in the range
        // therefore gets no ring for today.
        if (inRange(d, d)) {
            const QDate a = o_.controller->rangeStart(), b = o_.controller->rangeEnd();
            // A lone start or a one-day range has nothing to join and gets only its circle.
            if (b.isValid() && a != b) {
                // The band joins the two ends through the days between.
                QRectF band = cell.adjusted(0, cell.height() / 2 - r, 0, -(cell.height() / 2 - r));
                // The band starts or stops at the middle of an end's cell, and the circle drawn
                // afterwards covers the cut edge.
                if (d == a) band.setLeft(cell.center().x());
                if (d == b) band.setRight(cell.center().x());
                p.fillRect(band, QColor::fromRgba(rangeBetweenColor));
            }
            if (d == a || d == b) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor::fromRgba(rangeEndColor));
                p.drawEllipse(cell.center(), r, r);
                text = KitColor::white;
            } else {
                text = rangeEndColor;
            }
        } else if (!o_.onRangeChanged && d == selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(selectionColor));
            p.drawEllipse(cell.center(), r, r);
            text = KitColor::white;
        } else if (d == today) {
            p.setPen(QPen(QColor::fromRgba(todayColor), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(cell.center(), r, r);
            text = todayColor;
        }
        p.setPen(QColor::fromRgba(text));
        p.drawText(cell, Qt::AlignCenter, QString::number(d.day()));
    }
}

void CalendarPicker::paintYear(QPainter& p) {
    const QLocale en = english();
    const QDate m = shownMonth();
    const QDate today = QDate::currentDate();
    const QDate selected = o_.controller ? o_.controller->selectedDate() : QDate();
    p.setFont(regular5.font());
    for (int month = 1; month <= 12; ++month) {
        const QRectF cell = monthRect(month);
        const QDate first(m.year(), month, 1);
        const bool enabled = isSelectable(first) || isSelectable(first.addMonths(1).addDays(-1));
        // A radius of 15 on a mark 30 high gives it fully round ends.
        const QRectF mark(cell.center() - QPointF(25, 15), QSizeF(50, 30));
        QRgb text = enabled ? yearCellTextColor : kDisabledText;
        // One shared day is enough to mark the month.
        if (inRange(first, first.addMonths(1).addDays(-1))) {
            const QDate a = o_.controller->rangeStart();
            const QDate b = o_.controller->rangeEnd().isValid() ? o_.controller->rangeEnd() : a;
            // Ends are compared by month, not day: a range from 10 March to 2 May fills March and
            // May as ends and April as between.
            const bool end = (a.year() == m.year() && a.month() == month) || (b.year() == m.year() && b.month() == month);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(end ? rangeEndColor : rangeBetweenColor));
            p.drawRoundedRect(mark, 15, 15);
            text = end ? KitColor::white : rangeEndColor;
        } else if (!o_.onRangeChanged && selected.isValid() && selected.year() == m.year() && selected.month() == month) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(selectionColor));
            p.drawRoundedRect(mark, 15, 15);
            text = KitColor::white;
        } else if (today.year() == m.year() && today.month() == month) {
            p.setPen(QPen(QColor::fromRgba(todayColor), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(mark, 15, 15);
        }
        p.setPen(QColor::fromRgba(text));
        p.drawText(cell, Qt::AlignCenter, en.monthName(month, QLocale::ShortFormat));
    }
}
