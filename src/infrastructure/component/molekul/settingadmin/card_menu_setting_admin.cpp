/*
 * Builds the settings menu from a static table of panels and keeps it in line with the controller.
 * An entry's tap goes through `select()`, which writes the indexes and starts the load; the
 * listeners then call `redraw()` for panel visibility and the entry highlight. Which panel is open
 * is local state in `open_`, changed by `toggle()` and put on screen by `showOpenState()`. The
 * panel's position, the slot, links the table, `open_`, `panels_` and the role gates.
 */
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr QRgb kSettingPanelBackground = 0xFF565656;
constexpr QRgb kSettingEntrySelected = 0xFF3F3F3F;
constexpr int kSettingPanelMs = 200;

// `menuIndex` is the page number used by the controller, not the position in the menu: "Customer
// Groups" stands second in its panel but carries 5.
struct SettingEntry {
    const char* label;
    int menuIndex;
    const char* name;
};
struct SettingPanelSpec {
    const char* title;
    const char* name;
    QList<SettingEntry> entries;
};

// The order here defines the slots. Moving or adding a panel also means adapting `passes()` and
// the initial `open_` list, which count the same positions.
const QList<SettingPanelSpec>& settingPanels() {
    static const QList<SettingPanelSpec> panels{
        {"CRM",
         "settingMenuCrm",
         {{"Commission Fee", 0, "settingMenuCommissionFee"},
          {"Customer Groups", 5, "settingMenuCustomerGroups"},
          {"Flexilease Rate", 1, "settingMenuFlexileaseRate"},
          {"Lead Category", 6, "settingMenuLeadCategory"},
          {"Lead Type", 7, "settingMenuLeadType"},
          {"System Type", 8, "settingMenuSystemType"},
          {"Tarif Groups PLN", 3, "settingMenuTarifGroups"}}},
        {"Profil", "settingMenuProfil", {{"Skills", 2, "settingMenuSkills"}}},
        {"Contact", "settingMenuContact", {{"Contact Type", 4, "settingMenuContactType"}}},
        {"System Data",
         "settingMenuSystemData",
         {{"List Project", 9, "settingMenuListProject"}, {"Account", 10, "settingMenuAccount"}}},
        {"Finance",
         "settingMenuFinance",
         {{"Billing Items", 11, "settingMenuBillingItems"},
          {"Billing Categories", 12, "settingMenuBillingCategories"},
          {"Bank Account", 13, "settingMenuBankAccount"}}},
    };
    return panels;
}

}  // namespace

// Compares the whole roles text, so only an exact match passes; a text naming two roles would
// match no case. An unknown slot stays hidden.
bool CardMenuSettingAdmin::passes(int slot, const QString& roles) {
    switch (slot) {
    case 0:
    case 1:
    case 2: return roles == u"Administrator";
    case 3: return roles == u"Administrator" || roles == u"Engineer Veltaro";
    case 4: return roles == u"Administrator" || roles == u"Finance";
    default: return false;
    }
}

// The sub index is reset first, so a listener woken by the new `menuIndex` already finds 0 and
// shows the list, not the form left open on the previous entry. The load starts last, with both
// indexes in place. An index without a case still becomes the selected one but loads nothing.
void CardMenuSettingAdmin::select(SettingadminController* c, int menuIndex) {
    if (!c) return;
    c->subIndex = 0;
    c->menuIndex = menuIndex;
    switch (menuIndex) {
    case 0: c->fetchListCommision(); break;
    case 1: c->fetchListFlexileaseRate(); break;
    case 2: c->fetchListSkills(); break;
    case 3: c->fetchListRatePLN(); break;
    case 4: c->fetchListContactType(); break;
    case 5: c->fetchListCostumerGroup(); break;
    case 6: c->fetchListLeadCategory(); break;
    case 7: c->fetchListLeadType(); break;
    case 8: c->fetchListSystemType(); break;
    case 9: c->fetchSettingListSystemData(); break;
    case 10: c->fetchListUsers(); break;
    case 11: c->openBilingItems(); break;
    case 12: c->fetchBilingCategoryList(); break;
    case 13: c->fetchListBankAccount(); break;
    default: break;
    }
}

CardMenuSettingAdmin::CardMenuSettingAdmin(SettingadminController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardMenuSettingAdmin"));
    const QString roles = controller ? controller->roles() : QString();
    // One flag per slot, taken from the roles at construction; a later change of roles alters
    // which panels are visible, not which are open. For "Finance" both slot 0 and slot 4 start
    // open, though slot 0 is hidden by its gate.
    open_ = {true, false, false, roles == u"Engineer Veltaro", roles == u"Finance"};

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("settingMenuScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* inner = new QWidget;
    inner_ = inner;
    inner->setAutoFillBackground(false);
    scroll->setWidget(inner);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* heading = new KitLabel(QStringLiteral("Menu"));
    heading->setObjectName(QStringLiteral("settingMenuHeading"));
    headingB3.copyWith(KitColor::white).applyTo(heading);
    heading->setContentsMargins(20, 20, 20, 0);
    column->addWidget(heading);

    const auto& specs = settingPanels();
    for (int slot = 0; slot < specs.size(); ++slot) {
        const SettingPanelSpec& spec = specs[slot];
        Panel p;
        p.frame = new QWidget;
        p.frame->setObjectName(QString::fromLatin1(spec.name));
        // Needed for the palette's window colour to be painted on a plain child widget.
        p.frame->setAutoFillBackground(true);
        QPalette pal = p.frame->palette();
        pal.setColor(QPalette::Window, KitColor::argb(kSettingPanelBackground));
        p.frame->setPalette(pal);
        auto* panelColumn = new QVBoxLayout(p.frame);
        panelColumn->setContentsMargins(0, 0, 0, 0);
        panelColumn->setSpacing(0);

        auto* header = new QWidget;
        auto* headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(20, 8, 8, 8);
        auto* title = new KitLabel(QString::fromLatin1(spec.title));
        title->setObjectName(QString::fromLatin1(spec.name) + QStringLiteral("Title"));
        headingB4.copyWith(KitColor::white).applyTo(title);
        title->setMinimumWidth(0);
        // The title adds nothing to the preferred width, so a long title cannot widen the menu;
        // the layout stretch still gives it the free space beside the arrow.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        headerRow->addWidget(title, 1);
        p.arrow = new QToolButton;
        p.arrow->setObjectName(QString::fromLatin1(spec.name) + QStringLiteral("Arrow"));
        p.arrow->setAutoRaise(true);
        p.arrow->setCursor(Qt::PointingHandCursor);
        p.arrow->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; }"));
        connect(p.arrow, &QToolButton::clicked, this, [this, slot] { toggle(slot); });
        headerRow->addWidget(p.arrow);
        panelColumn->addWidget(header);

        p.body = new QWidget;
        p.body->setObjectName(QString::fromLatin1(spec.name) + QStringLiteral("Body"));
        auto* bodyColumn = new QVBoxLayout(p.body);
        bodyColumn->setContentsMargins(0, 0, 0, 0);
        bodyColumn->setSpacing(0);
        for (const SettingEntry& e : spec.entries) {
            auto* item = new MenuItem({.icon = QStringLiteral("assets/icons/ic_list.svg"),
                                       .label = QString::fromLatin1(e.label),
                                       .onTap = [c = controller_, index = e.menuIndex] { select(c, index); }});
            item->setObjectName(QString::fromLatin1(e.name));
            bodyColumn->addWidget(item);
            p.entries.append({e.menuIndex, item});
        }
        panelColumn->addWidget(p.body);
        p.animation = new QVariantAnimation(this);
        p.animation->setDuration(kSettingPanelMs);
        QWidget* body = p.body;
        // The animation moves only the height limit, and the layout follows it. With the body as
        // context, the connection ends when the body is destroyed.
        connect(p.animation, &QVariantAnimation::valueChanged, body,
                [body](const QVariant& v) { body->setMaximumHeight(v.toInt()); });
        column->addWidget(p.frame);
        // Must come before `showOpenState()`, which looks the panel up in `panels_` by slot. The
        // copy holds the same widget pointers.
        panels_.append(p);
        showOpenState(slot, false);
    }
    column->addStretch();
    redraw();
    if (controller) {
        controller->roles.listen(this, [this] { redraw(); });
        controller->menuIndex.listen(this, [this] { redraw(); });
    }
}

// Adds the scroll bar's width to that of the entries, so they are not cut off when the vertical
// bar appears.
QSize CardMenuSettingAdmin::sizeHint() const {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return {inner_->sizeHint().width() + bar, QWIDGETSIZE_MAX};
}

// Opens the tapped panel and closes the rest, or closes everything if it was open. With only slot
// 0 open, a tap on slot 3 closes 0 and opens 3; a second tap on 3 leaves none open.
void CardMenuSettingAdmin::toggle(int slot) {
    if (slot < 0 || slot >= open_.size()) return;
    const bool opening = !open_[slot];
    for (int i = 0; i < open_.size(); ++i) {
        const bool want = opening && i == slot;
        // Panels already in the wanted state are skipped, so their animation is not started again.
        if (open_[i] == want) continue;
        open_[i] = want;
        showOpenState(i, true);
    }
}

// Brings arrow and body in line with `open_[slot]`, so the flag must be set before the call.
// Without animation the height limit is set at once, as during construction.
void CardMenuSettingAdmin::showOpenState(int slot, bool animate) {
    Panel& p = panels_[slot];
    const bool open = open_[slot];
    p.arrow->setText(open ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
    const int full = p.body->sizeHint().height();
    p.animation->stop();
    if (!animate) {
        p.body->setMaximumHeight(open ? QWIDGETSIZE_MAX : 0);
        return;
    }
    // Starts from the present height, so a panel tapped again halfway turns back from there
    // instead of jumping.
    p.animation->setStartValue(p.body->height());
    p.animation->setEndValue(open ? full : 0);
    QWidget* body = p.body;
    // The handler below captures `open` for this one run. Without the disconnect, handlers of
    // earlier runs would pile up and apply their outdated state too.
    disconnect(p.animation, &QVariantAnimation::finished, nullptr, nullptr);
    // After opening, the limit is lifted altogether, so the body is not held to the height
    // measured before the run; after closing it stays at 0.
    connect(p.animation, &QVariantAnimation::finished, body, [body, open] {
        body->setMaximumHeight(open ? QWIDGETSIZE_MAX : 0);
    });
    p.animation->start();
}

void CardMenuSettingAdmin::redraw() {
    const QString roles = controller_ ? controller_->roles() : QString();
    // No entry carries -1, so without a controller none is highlighted.
    const int selected = controller_ ? controller_->menuIndex() : -1;
    for (int slot = 0; slot < panels_.size(); ++slot) {
        Panel& p = panels_[slot];
        p.frame->setVisible(passes(slot, roles));
        // Entries of hidden panels are coloured too, so the highlight is already right if a change
        // of roles reveals the panel.
        for (const auto& [index, item] : p.entries) {
            KitButton::Look look = item->look();
            look.background = KitColor::argb(index == selected ? kSettingEntrySelected : KitColor::transparent);
            item->setLook(look);
        }
    }
}
