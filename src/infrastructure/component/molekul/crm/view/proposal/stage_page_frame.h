#pragma once
// The frame the proposal, commission, flexilease and print pages share: the app bar with the
// title, then a 3 : 7 row of two white cards, the record panel left (as tall as it needs) and a
// tab set right (filling the height). The tab set runs on one of the host's tab states, so the
// chosen tab outlives the page; its bodies are built when first shown and never follow swipes.
#include <QList>
#include <QWidget>

#include <functional>

class GlobalAppBar;
class KitTabBar;
class QStackedWidget;
namespace qb { class TabState; }

class StageTabSet : public QWidget {
    Q_OBJECT
public:
    struct Tab {
        QString label;
        std::function<QWidget*()> body;
    };
    StageTabSet(const QString& objectName, qb::TabState* state, QList<Tab> tabs, QWidget* parent = nullptr);

    KitTabBar* tabBar() const { return bar_; }
    int count() const { return int(tabs_.size()); }
    QString label(int i) const;
    void setLabel(int i, const QString& label);
    // The body of tab `i`, built now if it was not yet.
    QWidget* body(int i);
    QWidget* currentBody();

    // The stand-in body of a tab whose view comes later: its label over an empty state.
    static QWidget* laterBody(const QString& viewName, const QString& label);

private:
    void show(int i);

    QList<Tab> tabs_;
    QList<QWidget*> slots_;
    KitTabBar* bar_ = nullptr;
    QStackedWidget* pages_ = nullptr;
};

class StagePage : public QWidget {
    Q_OBJECT
public:
    // `content` is the right card's body: a tab set, or a view that shows one among other states.
    StagePage(const QString& objectName, const QString& title, QWidget* panel, QWidget* content, QWidget* parent = nullptr);

    GlobalAppBar* appBar() const { return appBar_; }
    QString appBarTitle() const;
    QWidget* panel() const { return panel_; }
    // The tab set when it is the right card's body itself.
    StageTabSet* tabs() const { return tabs_; }
    QWidget* content() const { return content_; }

    // The title an opener's stage label gives a page: "<title> / <page>".
    static QString titled(const QString& title, const QString& page);

private:
    GlobalAppBar* appBar_ = nullptr;
    QWidget* panel_ = nullptr;
    StageTabSet* tabs_ = nullptr;
    QWidget* content_ = nullptr;
};
