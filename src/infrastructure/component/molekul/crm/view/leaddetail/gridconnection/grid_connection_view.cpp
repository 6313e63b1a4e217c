/*
 * Builds the connection list page: a header row with the search field and the add button, over a
 * scroll area that holds the cards. The constructor makes this frame once, subscribes to the list
 * and to the grid rules, draws what the state already holds and then starts the load. Each
 * announced change leads to rebuild(), which empties the card layout and fills it again from the
 * state. Because the cards are thrown away each time, their open or closed state is kept outside
 * them, in expanded_, keyed by connection id.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_view.h"

#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_card.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_dialogs.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/crm/controllers/grid_connection_host.h"
#include "presentation/crm/controllers/grid_work.h"
#include "presentation/crm/controllers/crm_grid_rules.h"
#include "presentation/crm/controllers/crm_grid_state.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Used for the header's button and for the empty state's, which differ in size and name. The host
// is tested when the button is pressed, not when it is made.
QWidget* addConnectionButton(GridHostRef c, qreal width, qreal height, const char* name) {
    return gridparts::addButton(
        QStringLiteral("Add Connection"),
        [c] {
            if (c) GridConnectionDialogs::showAdd(c);
        },
        width, height, name);
}

}  // namespace

GridConnectionView::GridConnectionView(GridConnectionHost* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("GridConnectionView"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 8, 0, 0);
    v->setSpacing(12);
    header_ = new QWidget;
    header_->setObjectName(QStringLiteral("gridConnectionHeaderRow"));
    auto* top = new QHBoxLayout(header_);
    top->setContentsMargins(0, 0, 0, 0);
    // This runs before the null test on the host further down, so without a host the field is
    // given a null controller.
    auto* search = new InputVeltaroSufix({.controller = controller ? controller->gridConnections().searchConnection.current() : nullptr,
                                          .hint = QStringLiteral("Search"),
                                          .height = 48,
                                          .width = 300});
    search->setObjectName(QStringLiteral("gridConnectionSearch"));
    top->addWidget(search);
    top->addStretch();
    addButton_ = addConnectionButton(controller, 200, 48, "addConnectionTop");
    top->addWidget(addButton_);
    v->addWidget(header_);

    auto* scroll = new QScrollArea;
    scroll_ = scroll;
    scroll->setObjectName(QStringLiteral("gridConnectionScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("gridConnectionList"));
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(4, 4, 4, 4);
    list_->setSpacing(12);
    scroll->setWidget(content);
    v->addWidget(scroll, 1);

    // Without a host the page stays an empty frame: no listeners, no cards and no load.
    if (!controller) return;
    const auto again = [this] { rebuild(); };
    controller->gridConnections().gridLeadList.listen(this, again);
    controller->listenGridRules(this, again);
    // The listeners are in place before the load starts, so a change it makes to the list reaches
    // rebuild(). Drawing first shows the rows already held while the load runs.
    rebuild();
    controller->gridWork().fetchContectionList();
}

void GridConnectionView::rebuild() {
    GridConnectionHost* c = controller_;
    if (!c) return;
    // Clearing comes before the visibility test, so a list that the rules hide keeps no old cards
    // behind it.
    gridparts::clearLayout(list_);
    const bool shown = c->showsConnectionList();
    header_->setVisible(shown);
    scroll_->setVisible(shown);
    if (!shown) return;
    const auto& rows = c->gridConnections().gridLeadList();
    const bool takesNew = c->takesNewConnections();
    // The header's button needs at least one row, since the empty state brings its own. With 3
    // rows and new connections taken, the header has the button; with 0 rows the blank screen has
    // it; when none are taken, neither does.
    addButton_->setVisible(!rows.isEmpty() && takesNew);
    if (rows.isEmpty()) {
        auto* blank = new ScreenBlank({.title = QStringLiteral("There are no grid connection yet"),
                                       .desc = takesNew ? QStringLiteral("Please add grid connection first") : QString(),
                                       .icon = QStringLiteral("assets/icons/ic_no_gridconnection.svg"),
                                       .iconWidth = 200,
                                       .extra = takesNew ? addConnectionButton(c, 220, c->emptyAddButtonHeight(), "addConnectionEmpty") : nullptr});
        blank->setObjectName(QStringLiteral("gridConnectionBlank"));
        list_->addWidget(blank, 1);
        return;
    }
    for (const auto& row : rows) {
        const QString id = row.id.value_or(QString());
        auto* card = new GridConnectionCard(c, row, expanded_.contains(id));
        // Records each toggle so that the next rebuild can hand it to the new card's constructor.
        // An id stays in the set when its row leaves the list, so a connection that comes back
        // while this page lives is drawn open again.
        connect(card, &GridConnectionCard::expandedChanged, this, [this](const QString& cid, bool open) {
            if (open) expanded_.insert(cid);
            else expanded_.remove(cid);
        });
        list_->addWidget(card);
    }
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    list_->addStretch();
}
