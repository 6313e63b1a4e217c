/*
 * Builds the page of one contact from two cards, the header panel and the tabs panel, and pushes
 * it on the navigator. Both panels get the same controller and read the contact from it, so the
 * page passes no data between them.
 */
#include "infrastructure/component/molekul/contact/contact_detail.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/contact/contact_content_view.h"
#include "infrastructure/component/molekul/contact/contact_detail_view.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/image_cache.h"
#include "platform/navigator.h"
#include "presentation/contact/controllers/contact_controller.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr QRgb kPageGrey = 0xFFF5F5F5;
}

int ContactDetail::open(ContactController* c, std::function<void()> onClosed) {
    QPointer<ContactController> guard = c;
    std::function<void(QVariant)> onResult;
    // The route's result is dropped, since callers only learn that the page has closed. Without a
    // callback onResult stays empty.
    if (onClosed) onResult = [onClosed = std::move(onClosed)](const QVariant&) { onClosed(); };
    // The page is made by a factory holding a QPointer, so a controller deleted before then
    // arrives as null, which both panels accept.
    return qb::Navigator::instance().pushPage([guard] { return new ContactDetail(guard); },
                                              QStringLiteral("contactDetail"), std::move(onResult));
}

ContactDetail::ContactDetail(ContactController* c, QWidget* parent) : QWidget(parent), controller_(c) {
    setObjectName(QStringLiteral("ContactDetail"));
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Contact Detail")});
    // The lookup works only after frame() has put the app bar into this widget.
    appBar_ = findChild<GlobalAppBar*>();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("contactDetailPage"));
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, KitColor::argb(kPageGrey));
    page->setPalette(pal);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(12);
    header_ = new ContactDetailView(c);
    content_ = new ContactContentView(c);
    row->addWidget(new CardVeltaro({.child = header_, .shadow = false, .border = false}), 3);
    row->addWidget(new CardVeltaro({.child = content_, .shadow = false, .border = false}), 7);
    column->addWidget(page, 1);
}

ContactDetail::~ContactDetail() {
    // This body runs before the base class deletes the child widgets, so the panels still exist
    // while their picture group is cleared.
    qb::ImageCache::instance().clear(kCacheGroup);
}
