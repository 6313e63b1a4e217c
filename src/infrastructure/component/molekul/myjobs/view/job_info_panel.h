#pragma once
// The body of a job page's info panel, which the survey and installation job pages share: the
// dark header (the title cut to one line, the creation day, and what the page puts at its
// right), the form rows of the lead, and the priority box with three read-only stars.
#include <QString>

#include <optional>

class QVBoxLayout;
class QWidget;

namespace jobpanel {

struct Facts {
    QString title;
    QString date;
    // A fixed text at the right of the date line; empty shows none.
    QString dateRight;
    QString contact;
    std::optional<QString> clientName;
    std::optional<QString> category;
    std::optional<QString> type;
    std::optional<QString> site;
    std::optional<QString> address;
    // The figures and the description rows, shown only with `figures`.
    bool figures = false;
    QString power;
    std::optional<QString> desc;
    int priority = 0;
};

// Fills `column` with the panel; the parts are named `<prefix>Header`, `<prefix>Title`,
// `<prefix>Date`, `<prefix>Contact`, ..., `<prefix>Stars`. `headerRight` (may be null) sits at
// the header's right.
void build(QVBoxLayout* column, const Facts& facts, const QString& prefix, QWidget* headerRight);

}  // namespace jobpanel
