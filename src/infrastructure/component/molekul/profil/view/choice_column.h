#pragma once
// A column of dropdowns in a dialog, built anew whenever one of the controller fields it shows
// changes: on the next turn, never inside the dropdown's own signal.
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace qb {
class RxSignal;
}

class ChoiceColumn : public QWidget {
public:
    ChoiceColumn(const QString& objectName, const QList<qb::RxSignal*>& watched);

protected:
    // Adds the dropdowns; the column is empty when it runs. Subclasses also call it once when made.
    virtual void build() = 0;
    void rebuild();
    QVBoxLayout* column() const { return column_; }

private:
    QVBoxLayout* column_ = nullptr;
    bool pending_ = false;
};
