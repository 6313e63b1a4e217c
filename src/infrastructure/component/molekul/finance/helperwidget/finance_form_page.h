#pragma once
// The body of the finance form pages (the contract form, the invoice form): the heading with
// its grey close mark (the page closes without a result), then in a white card that scrolls the
// form and its red "Submit" at the bottom right.
#include <QString>

#include <functional>

class QWidget;

namespace financeform {

struct PageParts {
    QString title;
    // objectNames of the heading, close mark and "Submit" are `name` + "Title", "Close", "Submit".
    QString name;
    QWidget* form = nullptr;
    std::function<void()> onSubmit;
};

QWidget* page(PageParts parts);

}  // namespace financeform
