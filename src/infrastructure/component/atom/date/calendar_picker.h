#pragma once
// The kit's calendar: a 250 by 250 box with a 40 high header (title at the left, paging arrows at
// the right) over a month view of days or a year view of months. Days after the latest date are
// drawn pale and cannot be picked.
#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

#include "infrastructure/component/atom/date/date_picker_controller.h"

class CalendarPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultBoxSize = 250;
    static constexpr int headerHeight = 40;
    static constexpr QRgb selectionColor = 0xFFE11F26;
    static constexpr QRgb todayColor = 0xFFE11F26;
    static constexpr QRgb yearCellTextColor = 0xFFE11F26;
    static constexpr QRgb rangeBetweenColor = 0xFFFFE3E4;  // range selection only
    static constexpr QRgb rangeEndColor = 0xFFE11F26;

    struct Options {
        DatePickerController* controller = nullptr;
        QDate minDate{1900, 1, 1};
        QDate maxDate;  // required: nothing after it can be picked
        // True: a month of the year view opens that month's days (and the header title opens
        // the year view); false: a month of the year view is picked at once.
        bool viewNavigation = false;
        std::function<void(QDate)> onSelectionChanged;
        // Set: the picker selects a range, a first tap its first day (or month) and a second its
        // last (the two in date order); each change with both ends is told here. The year view
        // gives a month's first day.
        std::function<void(QDate, QDate)> onRangeChanged;
        // The picker's box; the cells share it evenly.
        int boxWidth = defaultBoxSize;
        int boxHeight = defaultBoxSize;
    };
    explicit CalendarPicker(Options o, QWidget* parent = nullptr);

    DatePickerController* controller() const { return o_.controller; }
    void setMaxDate(QDate d);
    QDate maxDate() const { return o_.maxDate; }
    bool isSelectable(QDate day) const;
    QString title() const;
    // Where a day (month view) or a month (year view) of the shown page is drawn; empty when not
    // on it.
    QRectF dayRect(QDate day) const;
    QRectF monthRect(int month) const;
    QRectF titleRect() const;
    QRectF backwardRect() const;
    QRectF forwardRect() const;
    bool canPageForward() const;
    bool canPageBackward() const;
    void pageForward();
    void pageBackward();

    // The bound text read as a day: "yyyy-MM-dd" or another ISO form, time of day dropped.
    static std::optional<QDate> parseDate(const QString& text);
    static QString formatDate(QDate day);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QDate shownMonth() const;  // first day of the displayed month
    void pick(QDate day);
    void pickRangeEnd(QDate day);
    bool inRange(QDate first, QDate last) const;
    void paintMonth(QPainter& p);
    void paintYear(QPainter& p);
    void paintHeader(QPainter& p);

    Options o_;
};
