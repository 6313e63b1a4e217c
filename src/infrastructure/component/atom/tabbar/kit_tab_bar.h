#pragma once
// The tab row of the pages with tabs: the labels in dark grey, the chosen one and its underline
// in the accent red, over a thin light grey line. A controller's tab state drives it.
#include <QStringList>
#include <QTabBar>

class QStackedWidget;
class QVBoxLayout;
namespace qb {
class TabState;
}

class KitTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit KitTabBar(const QStringList& labels, QWidget* parent = nullptr);
    // A tab's label as written ("&" is shown, never a mnemonic).
    QString label(int index) const;
    void setLabel(int index, const QString& label);

    // Adds the bar and its line below it to `column`.
    void addTo(QVBoxLayout* column, const QString& lineName = {});
    // Keeps the bar and `pages` on the state's index; a tap moves the state with its animation.
    void follow(qb::TabState* state, QStackedWidget* pages);
};
