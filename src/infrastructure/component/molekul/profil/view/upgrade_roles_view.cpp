/*
 * Shows either an invitation to ask for a role or one row for each pending role request, depending
 * on whether the controller's roleRequestList is empty. The view rebuilds its whole content when
 * that list notifies. The invitation's button starts a coroutine that awaits fetchRolesRequest and
 * then opens a dialog with two linked dropdowns, for the user level and the role. Picks are
 * written to the controller as they are made, and Save only tells it to send them. Pending rows
 * take their texts from controller fields that must be renewed before the rows are built.
 */
#include "infrastructure/component/molekul/profil/view/upgrade_roles_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/close_current_route.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/string_extension.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/profil/view/choice_column.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/profil/controllers/profile_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A plain frame of fixed height 1, coloured by its style sheet instead of a frame style.
QWidget* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(KitColor::argb(KitColor::lightGrey).name()));
    return line;
}

// Shows the text held by a controller-side text object; the user can see it but not change it.
QWidget* readOnlyField(TextEditingController* text, const QString& label, const char* objectName) {
    auto* in = new InputVeltaroText({.controller = text, .label = label, .width = 0, .readOnly = true});
    in->setObjectName(QLatin1String(objectName));
    return in;
}

// Builds the row for the request at this index. The caller must pass a live controller and a valid
// index, and must have called renewRequestFields, since both text fields are looked up by the same
// index.
QWidget* requestRow(QPointer<ProfileController> c, int at) {
    const auto& request = c->roleRequestList.at(at);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("roleRequestRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(24);

    auto* inner = new QWidget;
    auto* l = new QVBoxLayout(inner);
    l->setContentsMargins(20, 16, 20, 12);
    l->setSpacing(12);
    auto* heading = new KitLabel(QStringLiteral("Your Roles"));
    heading->setObjectName(QStringLiteral("yourRolesTitle"));
    headingB3.copyWith(KitColor::darkText).applyTo(heading);
    l->addWidget(heading);
    l->addWidget(divider());
    l->addWidget(readOnlyField(c->levelUserFields.value(at), QStringLiteral("Level User"), "levelUserField"));
    l->addWidget(readOnlyField(c->roleRequestFields.value(at), QStringLiteral("Role Request"), "roleRequestField"));
    // The cancel handler keeps a copy of the id, not the index, because positions shift when the
    // request list changes.
    const QString id = request.id.value_or(QString());
    auto* cancel = new TextButtonVeltaro({.text = QStringLiteral("Cancel Upgrade Request"),
                                          .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                          .onPressed =
                                              [c, id] {
                                                  if (c) c->upgradeRolesProfilCancel(id);
                                              },
                                          .icon = QStringLiteral("assets/icons/ic_false.svg"),
                                          .iconWidth = 16,
                                          .iconColor = KitColor::brandRed});
    cancel->setObjectName(QStringLiteral("cancelUpgradeRequestButton"));
    l->addWidget(cancel, 0, Qt::AlignLeft);
    // The card and the note share the width 4 to 3. Of 724 pixels, 24 go to the spacing and the
    // rest splits into 400 and 300, as far as the minimum sizes allow.
    h->addWidget(new CardVeltaro({.child = inner}), 4);

    auto* sent = new QWidget;
    sent->setObjectName(QStringLiteral("roleRequestSent"));
    auto* s = new QVBoxLayout(sent);
    s->setSpacing(10);
    // This stretch and the one after the text share the spare height, which centres the picture
    // and the texts vertically.
    s->addStretch();
    auto* pic = new KitLabel;
    pic->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_sent.svg"), 100, std::nullopt, 2.0));
    s->addWidget(pic, 0, Qt::AlignHCenter);
    auto* title = new KitLabel(QStringLiteral("Upgrade role request sent"));
    title->setObjectName(QStringLiteral("roleRequestSentTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    headingB3.copyWith(KitColor::darkText).applyTo(title);
    s->addWidget(title);
    auto* text = new KitLabel(
        QStringLiteral("Your role request has been sent to our team, please wait for the confirmation from us."));
    text->setObjectName(QStringLiteral("roleRequestSentText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    regular4.copyWith(KitColor::darkText).applyTo(text);
    s->addWidget(text);
    s->addStretch();
    h->addWidget(sent, 3);
    return row;
}

// The two dropdowns of the choice dialog; rebuilt with the role state.
class RoleChoices : public ChoiceColumn {
public:
    // The controller must not be null, as its signals are read at once. The first build() runs
    // here because the base constructor could not reach this class's override.
    explicit RoleChoices(ProfileController* c)
        : ChoiceColumn(QStringLiteral("roleChoices"), {c->roleGroupList.signal(), c->levelUserChoice.signal(),
                                                       c->levelUserIndex.signal(), c->roleRequestChoice.signal()}),
          c_(c) {
        build();
    }

private:
    // The entries of one dropdown, and the current value when an entry carries it.
    template <class Row>
    static QList<DropdownItem> items(const QList<Row>& rows, const QString& current, QVariant& value) {
        QList<DropdownItem> out;
        for (const Row& r : rows) {
            const QString id = r.id.value_or(QString());
            // value is written only on a match, so with no choice or an unknown id it stays
            // invalid and the dropdown shows its hint. The emptiness test keeps an entry without
            // an id from counting as chosen.
            if (!current.isEmpty() && id == current) value = id;
            out.append({.value = id, .text = StringExtension::toTitleCase(r.name.value_or(QString()))});
        }
        return out;
    }

    // Takes a dropdown made without a parent; adding it to the column's layout hands it to this
    // widget, so the next rebuild can remove it.
    void add(DropdownVeltaro* d, const char* objectName) {
        d->setObjectName(QLatin1String(objectName));
        d->setFixedWidth(400);
        column()->addWidget(d);
    }

    void build() override {
        ProfileController* c = c_;
        // Rebuilds come from a timer, so the controller may be gone by then; the column is left
        // empty.
        if (!c) return;
        QPointer<ProfileController> g(c);
        QVariant group;
        // The call returns the entries and also fills group, which must therefore be declared
        // first and read only afterwards.
        const auto groups = items(c->roleGroupList(), c->levelUserChoice(), group);
        add(new DropdownVeltaro({.label = QStringLiteral("Level User"),
                                 .items = groups,
                                 .value = group,
                                 .onChanged =
                                     [g](const QVariant& v) {
                                         if (!g) return;
                                         const QString id = v.toString();
                                         // chooseLevelUser takes an index, while the dropdown
                                         // reports an id. The index is searched in the
                                         // controller's list at the moment of the pick, so it fits
                                         // that list and not the one shown earlier. The first
                                         // match counts, and an id no longer present does nothing.
                                         for (int i = 0; i < g->roleGroupList.size(); ++i)
                                             if (g->roleGroupList.at(i).id.value_or(QString()) == id) {
                                                 g->chooseLevelUser(i);
                                                 return;
                                             }
                                     },
                                 .hint = QStringLiteral("Choose Level User")}),
            "levelUserDropdown");
        QVariant role;
        // The entries come from offeredRoles(), which is not itself among the watched signals. A
        // changed offer appears here when one of the four watched fields notifies, such as
        // levelUserChoice or levelUserIndex.
        const auto roles = items(c->offeredRoles(), c->roleRequestChoice(), role);
        add(new DropdownVeltaro({.label = QStringLiteral("Role Request"),
                                 .items = roles,
                                 .value = role,
                                 .onChanged =
                                     [g](const QVariant& v) {
                                         // roleRequestChoice is watched, so a pick also has the
                                         // column built again on the next turn, with the new value
                                         // preselected.
                                         if (g) g->roleRequestChoice = v.toString();
                                     },
                                 .hint = QStringLiteral("Choose Role Request")}),
            "roleRequestDropdown");
    }

    QPointer<ProfileController> c_;
};

// The coroutine holds its own copy of the pointer, as the caller's may be gone before the reply
// comes.
QCoro::Task<> chooseRole(QPointer<ProfileController> c) {
    if (!c) co_return;
    // Taken before the wait, so that the check after it can tell whether the controller is still
    // there. If not, the dialog is not built.
    const qb::OwnTicket life = c->ownTicket();
    co_await c->fetchRolesRequest();
    if (!life.lives()) co_return;
    // The slots are used in reverse: the confirm handler is "Cancel" and the cancel handler is
    // "Save". RoleChoices is made only now, after the fetch, so its first build already works on
    // the reloaded state.
    DialogVeltaro::confirmationDialog(MainAxisAlignment::End,
                                      {.titleHeading = QStringLiteral("Choose Role Request"),
                                       .column = new RoleChoices(c),
                                       .stringConfirm = QStringLiteral("Cancel"),
                                       .onConfirm =
                                           [c] {
                                               // The dropdown has already written its pick to the
                                               // controller, so Cancel must clear it again; closing
                                               // alone would leave it there.
                                               if (c) c->roleRequestChoice = QString();
                                               closeCurrentRoute();
                                           },
                                       .stringCancel = QStringLiteral("Save"),
                                       .onCancel =
                                           [c] {
                                               // The reply is not awaited: the dialog closes at once.
                                               if (c) c->upgradeRolesProfil();
                                               closeCurrentRoute();
                                           }});
}

}  // namespace

void UpgradeRolesView::openChooseRole(QPointer<ProfileController> controller) {
    // The task is dropped on purpose: QCoro runs it to its end without a handle.
    chooseRole(controller);
}

UpgradeRolesView::UpgradeRolesView(ProfileController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("UpgradeRolesView"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 16, 0, 0);
    if (controller) {
        // Listening starts before the fetch so that no change is missed, and the rebuild below
        // fills the view meanwhile from what the controller already holds.
        controller->roleRequestList.listen(this, [this] { rebuild(); });
        controller->fetchRolesProfil();
    }
    rebuild();
}

void UpgradeRolesView::rebuild() {
    while (QLayoutItem* item = column_->takeAt(0)) {
        // Deletion waits for the event loop, so a rebuild reached from within a button press does
        // not destroy the button that is still handling it.
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    ProfileController* c = controller_;
    if (!c) return;
    QPointer<ProfileController> guard(c);
    // An empty list stands for no pending request and gives the invitation. The early return keeps
    // the two contents exclusive, so the column holds either the blank screen or the scroll area.
    if (c->roleRequestList.isEmpty()) {
        auto* choose = new ElevatedVeltaroButton({.text = QStringLiteral("Choose Role Request"),
                                                  .textStyle = headingSemi5,
                                                  .textColor = KitColor::white,
                                                  .backgroundColor = KitColor::brandRed,
                                                  .onPressed = [guard] { openChooseRole(guard); },
                                                  .shape = 6,
                                                  .width = 200,
                                                  .height = 40});
        choose->setObjectName(QStringLiteral("chooseRoleRequestButton"));
        column_->addWidget(new ScreenBlank({.title = QStringLiteral("Do you want to upgrade?"),
                                            .desc = QStringLiteral("Please choose your role request first"),
                                            .icon = QStringLiteral("assets/icons/ic_no_upgraderequest.svg"),
                                            .iconWidth = 200,
                                            .extra = choose}));
        return;
    }
    // Must come before the loop below, because requestRow reads levelUserFields and
    // roleRequestFields by index.
    c->renewRequestFields();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("roleRequestScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("roleRequestRows"));
    auto* rows = new QVBoxLayout(host);
    rows->setContentsMargins(0, 0, 4, 0);
    rows->setSpacing(16);
    // The index is used only while the row is being built; the row's cancel handler works by id.
    for (int i = 0; i < c->roleRequestList.size(); ++i) rows->addWidget(requestRow(guard, i));
    // Takes up the spare height, so a few requests stay at the top instead of spreading over the
    // area.
    rows->addStretch();
    scroll->setWidget(host);
    column_->addWidget(scroll);
}
