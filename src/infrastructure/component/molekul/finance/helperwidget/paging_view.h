#pragma once
// The page links of the finance and billing lists: the kit's page bar with square boxes 35 wide,
// 2 apart, right-aligned; nothing while hidden.
#include "datalayers/models/global/paged_list.h"

#include <QWidget>

#include <functional>

class PageBar;

class PagingView : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool visible = false;
        QList<PageLink> links;
        std::function<void(int page)> onPage;
        int currentPage = 1;
    };
    explicit PagingView(Options o, QWidget* parent = nullptr);
    // Null while hidden.
    PageBar* bar() const { return bar_; }

private:
    PageBar* bar_ = nullptr;
};
