#pragma once
// The state a calendar picker shares with its caller: the view, the selected day and the month
// (or year) shown first.
#include <QDate>
#include <QObject>

class DatePickerController : public QObject {
    Q_OBJECT
public:
    enum class View { Month, Year };

    using QObject::QObject;
    View view() const { return view_; }
    QDate selectedDate() const { return selected_; }
    QDate displayDate() const { return display_; }
    // A range selection's ends: a first day alone while the second tap is awaited.
    QDate rangeStart() const { return rangeStart_; }
    QDate rangeEnd() const { return rangeEnd_; }

    // Each tells the picker only on a real change.
    void setView(View v) {
        if (v == view_) return;
        view_ = v;
        emit changed();
    }
    void setSelectedDate(QDate d) {
        if (d == selected_) return;
        selected_ = d;
        emit changed();
    }
    void setDisplayDate(QDate d) {
        if (d == display_) return;
        display_ = d;
        emit changed();
    }

    void setRange(QDate first, QDate last) {
        if (first == rangeStart_ && last == rangeEnd_) return;
        rangeStart_ = first;
        rangeEnd_ = last;
        emit changed();
    }

signals:
    void changed();

private:
    View view_ = View::Month;
    QDate selected_;
    QDate display_;
    QDate rangeStart_;
    QDate rangeEnd_;
};
