/*
 * Sets a tab bar over a stack of pages and keeps both on the index held by the controller's tab
 * state. A click goes from the bar to the state, and the state's signal comes back to move the bar
 * and call showTab(), so a change made elsewhere in the state turns the page too. Two pages are
 * built at once and kept, while the grid page is a slot that showTab() fills and empties.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_content_view.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/assigned_survey_view.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/survey_picture_view.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_controller.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

LeadContentView::LeadContentView(CrmController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("LeadContentView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);

    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("leadContentTabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(true);
    tabs_->setCursor(Qt::PointingHandCursor);
    const QString red = QColor::fromRgba(KitColor::brandRed).name();
    const QString dark = QColor::fromRgba(KitColor::darkText).name();
    tabs_->setStyleSheet(QStringLiteral("QTabBar{border-bottom:1px solid #E0E0E0}"
                                        "QTabBar::tab{background:transparent;color:%2;padding:10px 18px;border:none;"
                                        "border-bottom:2px solid transparent;font-weight:600}"
                                        "QTabBar::tab:selected{color:%1;border-bottom:2px solid %1}")
                             .arg(red, dark));
    pages_ = new QStackedWidget;
    pages_->setObjectName(QStringLiteral("leadContentPages"));
    // Each entry adds one tab and one page in the same pass, so tab and page share an index, on
    // which showTab() relies.
    const struct {
        const char* name;
        const char* title;
    } tabs[] = {{"AssignedSurveyView", "Assigned Survey"},
                {"SurveyPictureView", "Survey Result"},
                {"GridConnection", "Grid Connection"}};
    for (const auto& t : tabs) {
        tabs_->addTab(QString::fromLatin1(t.title));
        const QString name = QString::fromLatin1(t.name);
        if (name == u"GridConnection") {
            // Only this empty slot joins the stack, so the page's index stays fixed while the view
            // inside it comes and goes.
            gridSlot_ = new QWidget;
            gridSlot_->setObjectName(QStringLiteral("gridConnectionSlot"));
            auto* box = new QVBoxLayout(gridSlot_);
            box->setContentsMargins(0, 0, 0, 0);
            pages_->addWidget(gridSlot_);
        }
        else if (name == u"AssignedSurveyView")
            pages_->addWidget(new AssignedSurveyView(controller));
        else
            pages_->addWidget(new SurveyPictureView(controller));
    }
    column->addWidget(tabs_);
    column->addWidget(pages_, 1);
    outer->addWidget(new CardVeltaro({.child = inner, .radius = 10, .blurRadius = 8, .border = false}), 1);

    qb::TabState* state = controller ? controller->controllerSurvey() : nullptr;
    if (!state) {
        showTab(0);
        return;
    }
    // The tab chosen last stays chosen when the page opens again.
    tabs_->setCurrentIndex(state->index());
    // Called by hand, since the connections follow only below; made earlier, they would send the
    // restored index back to the state like a click.
    showTab(state->index());
    connect(tabs_, &QTabBar::currentChanged, state, [state](int i) { state->animateTo(i); });
    connect(state, &qb::TabState::indexChanged, this, [this](int i) {
        // The bar emits nothing when the index is unchanged, so a click's round trip ends here.
        tabs_->setCurrentIndex(i);
        showTab(i);
    });
}

void LeadContentView::showTab(int index) {
    // Compares widgets, not a fixed number. An index outside the stack gives null, which does not
    // match the slot.
    const bool toGrid = pages_->widget(index) == gridSlot_;
    if (toGrid && grid_ && pages_->currentIndex() == index) return;  // already open
    // Leaving the tab ends its view; opening it builds a new one, which loads the list.
    // Deleted at once (a switch comes from the tab bar or the tab state, never from inside the
    // view), so the old view cannot answer the new one's reset of the page index with a load.
    delete grid_.data();
    // grid_ is null by now: a QPointer clears itself when its object is deleted.
    if (toGrid) {
        grid_ = new GridConnection(controller_);
        gridSlot_->layout()->addWidget(grid_);
    }
    // Comes last, so the new view already sits in its slot when the page turns.
    pages_->setCurrentIndex(index);
}
