#pragma once
// The card of one survey category on a building's page (and on the field-job screens): the
// category's name at the left and its completion in a green ring at the right. A press anywhere
// on the card runs its action.
#include <QWidget>

#include <functional>

class ProgressRing;
class QLabel;

class CardCategory : public QWidget {
    Q_OBJECT
public:
    // `percent` is the completion written as a decimal number ("25.0", "100.0"), or empty.
    CardCategory(std::function<void()> onTap, const QString& title, const QString& percent, QWidget* parent = nullptr);

    // A completion value as the card takes it: 25 gives "25.0", 12.5 gives "12.5".
    static QString percentText(double value);
    // The ring's label: every ".0" of the text removed, then "%" ("25.0" gives "25%", "" gives "%").
    static QString ringLabel(const QString& percent);
    // The ring's filled part: the text divided by 100 (empty or no number: 0), kept within 0 to 1.
    static double ringFraction(const QString& percent);

    QString title() const { return title_; }
    ProgressRing* ring() const { return ring_; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void()> onTap_;
    QString title_;
    ProgressRing* ring_ = nullptr;
};
