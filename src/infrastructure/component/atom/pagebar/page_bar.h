#pragma once
// The page bar of a paged list, built from the page links of the reply: one box per link, red
// for the active page, grey otherwise; arrows for "previous" and "next", the label for the rest.
#include "datalayers/models/global/paged_list.h"

#include <QWidget>

#include <functional>
#include <optional>

class PageBar : public QWidget {
    Q_OBJECT
public:
    enum class Content { Previous, Next, Label };

    // Square boxes of one size, `spacing` apart, arrows `icon` wide.
    struct BoxSize {
        int side = 35;
        int spacing = 2;
        int icon = 18;
    };

    struct Options {
        QList<PageLink> links;
        // The page the list shows, for the arrows.
        int currentPage = 1;
        // Called with the page a tap asks for.
        std::function<void(int page)> onPage;
        // Absent: boxes 32 high and at least as wide, 6 apart, as most lists have them.
        std::optional<BoxSize> boxSize;
    };
    explicit PageBar(Options o, QWidget* parent = nullptr);

    // What a link's box shows.
    static Content contentOf(const PageLink& link);
    // The page a tap on the link asks for: none without a url; the exact labels
    // "&laquo; Previous" and "Next &raquo;" step from `currentPage`; a number is that page;
    // any other label asks for nothing.
    static std::optional<int> targetPage(const PageLink& link, int currentPage);

    // The boxes in order (for tests).
    QList<QWidget*> boxes() const { return boxes_; }

private:
    QList<QWidget*> boxes_;
};
