/*
 * Supplies the common scaffolding of the billing pages: the framed page with its title, the text
 * header, and helpers that create, fill and replace a page body. A page calls frame once, while
 * its view calls swapBody with a newly built body on each rebuild. When asked to, frame also ties
 * the app bar and the navigator's back step to the controller's isLoadingDetail.
 */
#include "infrastructure/component/molekul/biling/view/biling_page_frame.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/helperwidget/content_container.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "platform/navigator.h"
#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_state.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace bilingpage {

ContentContainer* frame(QWidget* page, const QString& title, QWidget* body, BilingController* controller,
                        bool busyOnDetail) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* container = new ContentContainer(title, body);
    column->addWidget(container);
    if (!busyOnDetail || !controller) return container;
    // Guarded, because the pop guard below is kept by the navigator and may be asked after the bar
    // is gone; it then lets the page go.
    QPointer<GlobalAppBar> bar = container->appBar();
    qb::Rx<bool>& loading = controller->state().isLoadingDetail;
    auto busy = [bar, &loading] {
        if (bar) bar->setLoading(loading());
    };
    loading.listen(page, busy);
    // Sets the bar for a load that was already running before the page began to listen.
    busy();
    auto& nav = qb::Navigator::instance();
    // Applies to whichever route is current at this moment, so frame has to be called when the
    // page's own route is the current one.
    nav.setPopGuard(nav.currentPageRouteId(), [bar] { return !bar || !bar->isLoading(); });
    return container;
}

QWidget* header(const QString& title, const QString& subtitle, int lines, const QString& name) {
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 8, 4, 0);
    column->setSpacing(4);
    auto* heading = contractdetail::label(title, headingB1, KitColor::darkText, name + QStringLiteral("Title"));
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* sub = contractdetail::label(subtitle, regular3, KitColor::darkText, name + QStringLiteral("Subtitle"));
    sub->setWordWrap(true);
    // Room for the allowed lines plus 2 pixels: a line spacing of 20 and two lines give 42.
    sub->setMaximumHeight(sub->fontMetrics().lineSpacing() * lines + 2);
    column->addWidget(sub);
    return box;
}

void swapBody(QVBoxLayout* box, QPointer<QWidget>& body, QWidget* next) {
    // On the first call there is no old body, and the new one is just added.
    if (body) {
        box->removeWidget(body);
        // Hidden before it loses its parent, since a widget without a parent counts as a window of
        // its own.
        body->hide();
        body->setParent(nullptr);
        body->deleteLater();
    }
    body = next;
    box->addWidget(next);
}

QWidget* body(const QString& name, QVBoxLayout*& column) {
    auto* page = new QWidget;
    page->setObjectName(name);
    column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    return page;
}

QVBoxLayout* scroll(QVBoxLayout* column, const QString& name) {
    auto* area = new QScrollArea;
    area->setObjectName(name);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* list = new QVBoxLayout(inner);
    list->setContentsMargins(4, 4, 12, 12);
    list->setSpacing(16);
    // Widgets added to the returned column scroll, while those in the outer column stay put.
    area->setWidget(inner);
    column->addWidget(area, 1);
    return list;
}

}  // namespace bilingpage
