#pragma once
// The frame of a paged list screen: a heading, the search field that searches on its button,
// the body (shimmering placeholders while loading, one card per row, or the empty state) and the
// page bar while there are rows. The list it shows lives on its controller; the frame reads it
// through its options and redraws whenever one of the followed fields changes.
//
// Cards are made for the rows in view and a stretch beyond, in slices of a few milliseconds
// between which the window goes on; further rows are made as the body is scrolled towards its
// end. A reply of thousands of rows (a server that ignores the page size) thus never stalls the
// window, and every row is still reached by scrolling.
#include "datalayers/models/global/paged_list.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class InputVeltaroSufix;
class PageBar;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TextFieldHolder;
namespace qb { class RxSignal; }

class PagedListFrame : public QWidget {
    Q_OBJECT
public:
    struct EmptyState {
        QString title;
        QString desc;
        QString icon;
        int iconWidth = 160;
    };
    struct Options {
        std::function<QString()> heading;
        // A control at the right of the heading (a sort button); may be null.
        QWidget* headingAction = nullptr;
        // The search field's holder; a replaced field is followed.
        TextFieldHolder* search = nullptr;
        QString searchHint = QStringLiteral("Search");
        // The search button (typing and Enter do not search): each list says what it does to
        // the page.
        std::function<void()> onSearch;
        // Controls at the right of the search field (add and delete buttons); may be null. With
        // them the field keeps `searchWidth` instead of filling the row.
        QWidget* searchActions = nullptr;
        int searchWidth = 300;
        int placeholderCount = 10;
        int placeholderHeight = 95;
        std::function<bool()> isLoading;
        std::function<int()> rowCount;
        std::function<QWidget*(int row)> card;
        std::function<EmptyState()> emptyState;
        std::function<QList<PageLink>()> links;
        std::function<int()> currentPage;
        std::function<void(int page)> onPage;
        // Fields whose change redraws the heading, the body and the page bar.
        QList<qb::RxSignal*> changes;
        // The names of the frame's parts: `<prefix>Heading`, `<prefix>Search`, `<prefix>Body`,
        // `<prefix>Placeholder`, `<prefix>Empty`.
        QString namePrefix = QStringLiteral("list");
    };
    explicit PagedListFrame(Options o, QWidget* parent = nullptr);

    QLabel* heading() const { return heading_; }
    InputVeltaroSufix* search() const { return search_; }
    // The page bar, or nullptr while there are no rows.
    PageBar* pageBar() const { return pageBar_; }
    // The cards made so far, in row order (rows whose card function gave none are skipped).
    QList<QWidget*> cards() const { return cards_; }
    // True while rows of the shown list are still to be made without further scrolling.
    bool isBuilding() const;
    QScrollArea* body() const { return body_; }

    // Redraws the heading, body and page bar from the options.
    void refresh();

private:
    void rebuildSearch();
    void rebuildBody();
    void rebuildPageBar();
    // Makes cards in one slice of the window's time, while more are wanted; schedules the next.
    void buildCards();
    bool wantsCards() const;
    void scheduleCards();
    void showGroupsInSight();
    QString name(const char* part) const;

    Options o_;
    QLabel* heading_ = nullptr;
    QVBoxLayout* searchBox_ = nullptr;
    InputVeltaroSufix* search_ = nullptr;
    class Pages;
    QScrollArea* body_ = nullptr;
    Pages* pages_ = nullptr;
    QList<QWidget*> cards_;
    QVBoxLayout* cardColumn_ = nullptr;  // the shown list's column, null without rows
    int rows_ = 0;                       // rows of the shown list
    int made_ = 0;                       // rows whose card has been asked for
    int wanted_ = 0;                     // rows to make without further scrolling
    bool scheduled_ = false;
    QVBoxLayout* pageBarBox_ = nullptr;
    PageBar* pageBar_ = nullptr;
};
