/*
 * Shows the user's own skills as cards and opens the dialogs that add or delete one. Two
 * controller lists drive the view: skillProfilList decides between the empty page and the list
 * page, while skillShownList supplies the cards. Adding runs as a coroutine that awaits
 * fetchSkill, clears skillChoice and then offers the catalogue in a dropdown. The dialogs change
 * nothing in the view themselves; they call the controller, and the view follows when its lists
 * notify.
 */
#include "infrastructure/component/molekul/profil/view/skill_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/close_current_route.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/extentions/string_extension.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/profil/controllers/profile_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The catalogue offers its first page only.
constexpr int kCatalogueLimit = 100;

// Used on both the empty page and the list page, which differ only in the object name. The handler
// holds a QPointer, and openAddSkill does nothing when that is null.
ElevatedVeltaroButton* addSkillButton(QPointer<ProfileController> c, const char* objectName) {
    auto* b = new ElevatedVeltaroButton({.text = QStringLiteral("Add Skill"),
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = KitColor::darkText,
                                         .onPressed = [c] { SkillView::openAddSkill(c); },
                                         .shape = 6,
                                         .width = 140,
                                         .height = 48,
                                         .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                         .iconWidth = 18,
                                         .iconColor = KitColor::white});
    b->setObjectName(QLatin1String(objectName));
    return b;
}

// The delete handler captures copies of the id and name, not a position in the list, so it still
// means the same skill after the shown list has changed.
QWidget* skillCard(QPointer<ProfileController> c, const QString& id, const QString& name) {
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(16, 12, 16, 8);
    row->setSpacing(14);
    auto* icon = new KitLabel;
    icon->setObjectName(QStringLiteral("skillIcon"));
    icon->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_skill.svg"), 36, std::nullopt, 2.0));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* title = new KitLabel(name);
    title->setObjectName(QStringLiteral("skillName"));
    headingB4.copyWith(KitColor::darkText).applyTo(title);
    text->addWidget(title);
    auto* del = new TextButtonVeltaro({.text = QStringLiteral("Delete Skill"),
                                       .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                       .onPressed = [c, id, name] { SkillView::openDeleteSkill(c, id, name); },
                                       .icon = QStringLiteral("assets/icons/ic_delete.svg"),
                                       .iconWidth = 16,
                                       .iconColor = KitColor::brandRed});
    del->setObjectName(QStringLiteral("deleteSkillButton"));
    text->addWidget(del, 0, Qt::AlignLeft);
    // The stretch gives the text column the spare width, so the icon stays at the left edge at its
    // own size.
    row->addLayout(text, 1);
    auto* card = new CardVeltaro({.child = inner});
    card->setObjectName(QStringLiteral("skillCard"));
    return card;
}

// Taking the pointer by value keeps a copy in the coroutine while it waits for the catalogue.
QCoro::Task<> addSkill(QPointer<ProfileController> c) {
    if (!c) co_return;
    // Taken before the wait and asked after it: if the controller did not live through the fetch,
    // nothing more is read from it and no dialog appears.
    const qb::OwnTicket life = c->ownTicket();
    co_await c->fetchSkill();
    if (!life.lives()) co_return;
    // A choice left from an earlier dialog is cleared here, so it agrees with the dropdown below,
    // which opens with no value and shows its hint.
    c->skillChoice = QString();
    QList<DropdownItem> items;
    for (const auto& s : c->skillList()) {
        // The size is tested before each append, so the list stops at exactly the limit: a
        // catalogue of 130 skills gives the first 100 entries.
        if (items.size() == kCatalogueLimit) break;
        items.append({.value = s.id.value_or(QString()), .text = StringExtension::toTitleCase(s.name.value_or(QString()))});
    }
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("addSkillBody"));
    auto* l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    auto* dropdown = new DropdownVeltaro({.label = QStringLiteral("My Skill"),
                                          .items = items,
                                          .value = QVariant(),
                                          .onChanged =
                                              [c](const QVariant& v) {
                                                  // Each pick is stored in the controller at once, so
                                                  // Save reads nothing from the dropdown and only
                                                  // calls addChosenSkill.
                                                  if (c) c->skillChoice = v.toString();
                                              },
                                          .hint = QStringLiteral("Choose Skill")});
    dropdown->setObjectName(QStringLiteral("skillDropdown"));
    dropdown->setFixedWidth(400);
    l->addWidget(dropdown);
    // "Cancel" sits in the confirm slot and "Save" in the cancel slot, so onCancel is the handler
    // that adds the skill.
    DialogVeltaro::confirmationDialog(MainAxisAlignment::End,
                                      {.titleHeading = QStringLiteral("Add Skill"),
                                       .column = body,
                                       .stringConfirm = QStringLiteral("Cancel"),
                                       .onConfirm = closeCurrentRoute,
                                       .stringCancel = QStringLiteral("Save"),
                                       .onCancel =
                                           [c] {
                                               // The dialog is closed before the controller is
                                               // called, so it does not stay open for the outcome.
                                               closeCurrentRoute();
                                               if (c) c->addChosenSkill();
                                           }});
}

}  // namespace

void SkillView::openAddSkill(QPointer<ProfileController> controller) {
    // The task handle is not kept: a QCoro coroutine starts at once and finishes without it.
    addSkill(controller);
}

// The name serves only the question; the request goes by id. Here too the slots are turned round:
// "Delete" is the cancel slot, and its handler closes the dialog first.
void SkillView::openDeleteSkill(QPointer<ProfileController> controller, const QString& id, const QString& name) {
    DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                      {.title = QStringLiteral("Delete Skill"),
                                       .desc = QStringLiteral("Are you sure to delete skill ") + name + u'?',
                                       .stringConfirm = QStringLiteral("Cancel"),
                                       .onConfirm = closeCurrentRoute,
                                       .stringCancel = QStringLiteral("Delete"),
                                       .onCancel =
                                           [controller, id] {
                                               closeCurrentRoute();
                                               if (controller) controller->deleteSkill(id);
                                           }});
}

SkillView::SkillView(ProfileController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("SkillView"));
    QPointer<ProfileController> guard(controller);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 16, 0, 0);
    // The order in which the pages are added matters: showState selects the empty page as index 0
    // and the list page as index 1.
    pages_ = new QStackedWidget;
    pages_->setObjectName(QStringLiteral("skillPages"));
    outer->addWidget(pages_);

    pages_->addWidget(new ScreenBlank({.title = QStringLiteral("You don\u2019t have any skills yet"),
                                       .desc = QStringLiteral("Choose your skill first"),
                                       .icon = QStringLiteral("assets/icons/ic_no_skill.svg"),
                                       .iconWidth = 200,
                                       .extra = addSkillButton(guard, "addSkillBlankButton")}));

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("skillList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* top = new QHBoxLayout;
    // The box edits the controller's searchSkill text directly, so findSkill takes no argument.
    // Without a controller it gets a null text controller and a search does nothing.
    auto* search = new InputVeltaroSufix({.controller = controller ? controller->searchSkill : nullptr,
                                          .hint = QStringLiteral("Search"),
                                          .height = 48,
                                          .width = 300,
                                          .onSearch = [guard] {
                                              if (guard) guard->findSkill();
                                          }});
    search->setObjectName(QStringLiteral("skillSearch"));
    search->editor()->setObjectName(QStringLiteral("skillSearchEditor"));
    search->searchButton()->setObjectName(QStringLiteral("skillSearchButton"));
    top->addWidget(search);
    top->addStretch();
    top->addWidget(addSkillButton(guard, "addSkillButton"));
    column->addLayout(top);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("skillScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* cardsHost = new QWidget;
    cardsHost->setObjectName(QStringLiteral("skillCards"));
    cards_ = new QVBoxLayout(cardsHost);
    cards_->setContentsMargins(0, 0, 4, 0);
    cards_->setSpacing(10);
    // This stretch keeps a short list of cards at the top. rebuildCards relies on it being the
    // last item of the layout.
    cards_->addStretch();
    scroll->setWidget(cardsHost);
    column->addWidget(scroll, 1);
    pages_->addWidget(list);

    if (controller) {
        // The lists have separate listeners because they answer different questions. With three
        // own skills and a search that matches none, the list page stays up with no cards, and the
        // search box remains in reach.
        controller->skillProfilList.listen(this, [this] { showState(); });
        controller->skillShownList.listen(this, [this] { rebuildCards(); });
        controller->fetchProfilSkill();
    }
    // Draws the current state at once; without a controller this gives the empty page and no
    // cards.
    showState();
    rebuildCards();
}

void SkillView::showState() {
    ProfileController* c = controller_;
    // The empty state follows the own skills only, never the search result.
    pages_->setCurrentIndex(c && !c->skillProfilList.isEmpty() ? 1 : 0);
}

void SkillView::rebuildCards() {
    // Everything but the closing stretch goes.
    while (cards_->count() > 1) {
        QLayoutItem* item = cards_->takeAt(0);
        // takeAt removes the card from the layout only. The widget itself is deleted once control
        // is back in the event loop.
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    ProfileController* c = controller_;
    if (!c) return;
    QPointer<ProfileController> guard(c);
    // Counting up from 0 keeps the list's order and leaves the stretch last: three skills go in at
    // 0, 1 and 2, and the stretch moves to 3.
    int at = 0;
    for (const auto& s : c->skillShownList())
        cards_->insertWidget(at++, skillCard(guard, s.id.value_or(QString()), s.name.value_or(QString())));
}
