#pragma once
// The parts the users screen's two lists share: the search box bound to a text field, the rows of
// a `PersonRowModel` with their avatars, and the 15 shimmer bars shown while a page loads.
#include "infrastructure/component/atom/pagebar/page_bar.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class InputVeltaroSufix;
class PersonRowModel;
class QHBoxLayout;
class QListView;
class QStackedWidget;
class TextFieldHolder;
namespace qb {
class RxSignal;
}

namespace PersonListParts {

// The "Search" box (300 by 48) on `field`, following it when it is renewed; `onSearch` runs on
// its search button only. Named `name`, its editor `name`+"Editor", its button `name`+"Button".
InputVeltaroSufix* search(TextFieldHolder* field, std::function<void()> onSearch, const QString& name);
// A scrolling list of the model's rows with badges `badgeWidth` wide; pictures come through the
// program's image cache.
QListView* rows(PersonRowModel* model, int badgeWidth, const QString& name);
QWidget* shimmer(const QString& name);

}  // namespace PersonListParts

// The rows of a list (or its shimmer bars while it loads) over its page bar, aligned right.
class PagedPersonList : public QWidget {
    Q_OBJECT
public:
    struct Options {
        PersonRowModel* model = nullptr;
        int badgeWidth = 140;
        // Object names of the stack, the rows, the shimmer and the page bar.
        QString bodyName, rowsName, shimmerName, pagerName;
        std::function<bool()> loading;
        const qb::RxSignal* loadingChanged = nullptr;
        // The page bar as it stands now; rebuilt whenever one of `pagerChanged` fires.
        std::function<PageBar::Options()> pager;
        QList<const qb::RxSignal*> pagerChanged;
    };
    explicit PagedPersonList(Options o, QWidget* parent = nullptr);
    QListView* rows() const { return rows_; }
    PageBar* pageBar() const { return pageBar_; }

private:
    void rebuildPager();
    Options o_;
    QStackedWidget* body_ = nullptr;
    QListView* rows_ = nullptr;
    QHBoxLayout* pagerRow_ = nullptr;
    QPointer<PageBar> pageBar_;
};
