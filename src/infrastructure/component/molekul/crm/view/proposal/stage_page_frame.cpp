/*
 * Lays out a stage page and fills its tabs on demand. `StageTabSet` gives each tab an empty slot
 * in the stack, and `body` runs the tab's factory into that slot when the tab is first shown or
 * asked for. `StagePage` puts a panel and a content widget side by side under the app bar and
 * exposes the content as a tab set when it is one.
 */
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/tabbar/kit_tab_bar.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/tab_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

StageTabSet::StageTabSet(const QString& objectName, qb::TabState* state, QList<Tab> tabs, QWidget* parent)
    : QWidget(parent), tabs_(std::move(tabs)) {
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QStringList labels;
    for (const Tab& t : tabs_) labels.append(t.label);
    bar_ = new KitTabBar(labels);
    bar_->setObjectName(objectName + QStringLiteral("TabBar"));
    bar_->addTo(column, objectName + QStringLiteral("TabLine"));
    pages_ = new QStackedWidget;
    pages_->setObjectName(objectName + QStringLiteral("Bodies"));
    // Slots exist for all tabs from the start, so index i means the same tab in `tabs_`, `slots_`
    // and the stack, even while bodies are still unbuilt.
    for (int i = 0; i < tabs_.size(); ++i) {
        auto* slot = new QWidget;
        auto* box = new QVBoxLayout(slot);
        box->setContentsMargins(0, 0, 0, 0);
        slots_.append(slot);
        pages_->addWidget(slot);
    }
    column->addWidget(pages_, 1);
    // The signal reports only later changes, so the tab the state already holds is shown by hand;
    // otherwise its slot would stay empty when the page opens.
    if (state) {
        bar_->follow(state, pages_);
        connect(state, &qb::TabState::indexChanged, this, [this](int i) { show(i); });
        show(state->index());
    } else {
        show(0);
    }
}

QString StageTabSet::label(int i) const {
    return bar_->label(i);
}

void StageTabSet::setLabel(int i, const QString& label) {
    bar_->setLabel(i, label);
}

void StageTabSet::show(int i) {
    if (i >= 0 && i < slots_.size()) body(i);
}

// An empty slot layout is the mark for "not built yet": the first call adds the factory's widget,
// later calls return that same one. With three tabs, -1 and 3 give null, as does a tab without a
// factory. The cast relies on the constructor giving each slot a QVBoxLayout.
QWidget* StageTabSet::body(int i) {
    if (i < 0 || i >= slots_.size()) return nullptr;
    QWidget* slot = slots_[i];
    auto* box = static_cast<QVBoxLayout*>(slot->layout());
    if (box->count() == 0 && tabs_[i].body) box->addWidget(tabs_[i].body());
    return box->count() ? box->itemAt(0)->widget() : nullptr;
}

// Without tabs the stack's index is -1, which `body` answers with null.
QWidget* StageTabSet::currentBody() {
    return body(pages_->currentIndex());
}

QWidget* StageTabSet::laterBody(const QString& viewName, const QString& label) {
    auto* blank = new ScreenBlank({.title = label, .desc = QString()});
    blank->setObjectName(viewName);
    return blank;
}

StagePage::StagePage(const QString& objectName, const QString& title, QWidget* panel, QWidget* content, QWidget* parent)
    : QWidget(parent), panel_(panel), tabs_(qobject_cast<StageTabSet*>(content)), content_(content) {
    setObjectName(objectName);
    QVBoxLayout* column = GlobalPage::frame(this, {.title = title});
    // Looked up before the cards join the tree, so the search meets only what the frame itself
    // created.
    appBar_ = findChild<GlobalAppBar*>();
    auto* rest = new QWidget;
    auto* row = new QHBoxLayout(rest);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(20);
    auto* left = new CardVeltaro({.child = panel, .radius = 6, .blurRadius = 8, .border = false});
    left->setObjectName(objectName + QStringLiteral("PanelCard"));
    // An ignored width hint leaves the split to the stretch factors: of a 1060 px row, margins and
    // spacing take 60 and the cards get 300 and 700. The maximum height policy keeps this card
    // from growing past its content.
    left->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    auto* right = new CardVeltaro({.child = content, .radius = 6, .blurRadius = 8, .border = false});
    right->setObjectName(objectName + QStringLiteral("TabCard"));
    right->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(left, 3, Qt::AlignTop);
    row->addWidget(right, 7);
    column->addWidget(rest, 1);
}

QString StagePage::appBarTitle() const {
    return appBar_ ? appBar_->titleLabel()->text() : QString();
}

QString StagePage::titled(const QString& title, const QString& page) {
    return title + QStringLiteral(" / ") + page;
}
