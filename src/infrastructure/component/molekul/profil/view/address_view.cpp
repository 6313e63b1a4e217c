/*
 * Shows the saved region and street address as a card of label and value rows, and opens the
 * dialog that edits them. The card listens to the controller's dataProfil and draws its rows again
 * whenever that value notifies. The edit button starts a coroutine that awaits getAddress and then
 * builds a dialog from a column of region dropdowns and a multi-line text input. Picks go straight
 * to the controller, whose region signals make the dropdown column build itself again, and Save
 * calls updateAddress. Card and dialog share no state except through that controller.
 */
#include "infrastructure/component/molekul/profil/view/address_view.h"

#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/close_current_route.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/string_extension.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/profil/view/choice_column.h"
#include "infrastructure/component/molekul/profil/view/form_address.h"
#include "presentation/profil/controllers/profile_controller.h"

#include <QCoroTask>
#include <QLabel>
#include <QLayoutItem>
#include <QVBoxLayout>

AddressView::AddressView(ProfileController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("AddressView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 16, 0, 0);
    auto* inner = new QWidget;
    auto* il = new QVBoxLayout(inner);
    il->setContentsMargins(20, 16, 20, 16);
    il->setSpacing(14);
    // The rows get a host and layout of their own, so rebuildRows can empty rows_ completely
    // without touching the edit button below it.
    auto* rowsHost = new QWidget;
    rows_ = new QVBoxLayout(rowsHost);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(14);
    il->addWidget(rowsHost);
    // The press handler holds a QPointer, so a press after the controller is gone passes null and
    // editAddress returns at once.
    QPointer<ProfileController> guard(controller);
    auto* edit = new TextButtonVeltaro({.text = QStringLiteral("Edit Address"),
                                        .textStyle = headingB5.copyWith(KitColor::brandRed),
                                        .onPressed = [guard] { openEditAddress(guard); },
                                        .icon = QStringLiteral("assets/icons/ic_pencil.svg"),
                                        .iconWidth = 16,
                                        .iconColor = KitColor::brandRed});
    edit->setObjectName(QStringLiteral("editAddressButton"));
    il->addWidget(edit, 0, Qt::AlignLeft);
    auto* card = new CardVeltaro({.child = inner});
    outer->addWidget(card);
    outer->addStretch(1);
    if (controller) {
        // The listener is in place before the reload starts, so an early reply still reaches the
        // rows. The rebuildRows call at the end draws what the controller holds now, without
        // waiting for that reply.
        controller->dataProfil.listen(this, [this] { rebuildRows(); });
        controller->fetchProfil();
    }
    rebuildRows();
}

QString AddressView::shown(const QString& value) {
    // The comparison comes after title-casing, so the text "null" has already become "Null" when
    // it is tested and dropped.
    const QString t = StringExtension::toTitleCase(value);
    return t == QLatin1String("Null") ? QString() : t;
}

void AddressView::rebuildRows() {
    // takeAt only unhooks the layout item: the widget and the item each need their own delete. The
    // rows are plain labels that start no rebuild themselves, so they are deleted directly.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    ProfileController* c = controller_;
    if (!c) return;
    const profile::DataProfil& d = c->dataProfil();
    // An absent field becomes an empty string instead of being skipped, so all five rows stay in
    // place and the card keeps its shape while nothing is loaded.
    const struct {
        const char* objectName;
        const char* label;
        QString value;
    } rows[] = {{"provinceRow", "Province", d.province.value_or(QString())},
                {"cityRow", "City", d.city.value_or(QString())},
                {"districtRow", "District", d.district.value_or(QString())},
                {"villageRow", "Village", d.village.value_or(QString())},
                {"addressRow", "Address", d.address.value_or(QString())}};
    for (const auto& r : rows) {
        auto* row = new FormAddress(QLatin1String(r.label), shown(r.value));
        row->setObjectName(QLatin1String(r.objectName));
        rows_->addWidget(row);
    }
}

namespace {

// The four region dropdowns; rebuilt with the region state.
class RegionChoices : public ChoiceColumn {
public:
    // Needs a non-null controller, since the signals are read from it at once. build() is called
    // here and not in the base constructor, where the virtual call would not reach this class; c_
    // is set by then.
    explicit RegionChoices(ProfileController* c)
        : ChoiceColumn(QStringLiteral("regionChoices"),
                       {c->provinceList.signal(), c->cityList.signal(), c->districtList.signal(),
                        c->villageList.signal(), c->provinceId.signal(), c->cityId.signal(), c->districtId.signal(),
                        c->villageId.signal()}),
          c_(c) {
        build();
    }

private:
    // Makes one dropdown from any row type with an optional id and name. The id in current is
    // preselected when the list carries it, and choose receives the id and name of a picked row.
    template <class Row>
    void add(const char* objectName, const QString& label, const QString& hint, const QList<Row>& list,
             const QString& current, std::function<void(const QString&, const QString&)> choose) {
        QList<DropdownItem> items;
        bool found = false;
        for (const Row& r : list) {
            const QString id = r.id.value_or(QString());
            // An empty current id means no choice. Without this test it would match an entry that
            // has no id.
            found = found || (!current.isEmpty() && id == current);
            items.append({.value = id, .text = StringExtension::toTitleCase(r.name.value_or(QString()))});
        }
        // The handler keeps the rows that were shown, so a pick is looked up among what the user
        // saw even if the controller's list is replaced before the next rebuild.
        auto names = std::make_shared<QList<Row>>(list);
        // An id that none of the entries carries shows the hint.
        auto* d = new DropdownVeltaro({.label = label,
                                       .items = items,
                                       .value = found ? QVariant(current) : QVariant(),
                                       .onChanged =
                                           [names, choose](const QVariant& v) {
                                               const QString id = v.toString();
                                               // The dropdown reports only the id, so the name is
                                               // found here. The first row with that id wins, and
                                               // the name passed on is the list's own, not the
                                               // title-cased one. An unknown id does nothing.
                                               for (const Row& r : *names)
                                                   if (r.id.value_or(QString()) == id) {
                                                       choose(id, r.name.value_or(QString()));
                                                       return;
                                                   }
                                           },
                                       .hint = hint});
        d->setObjectName(QLatin1String(objectName));
        column()->addWidget(d);
    }

    void build() override {
        ProfileController* c = c_;
        // A rebuild runs from a timer and can come after the controller is gone; the column then
        // stays empty.
        if (!c) return;
        QPointer<ProfileController> g(c);
        add("provinceDropdown", QStringLiteral("Province"), QStringLiteral("Choose Province"), c->provinceList(),
            c->provinceId(), [g](const QString& id, const QString& name) {
                if (g) g->chooseProvince(id, name);
            });
        add("cityDropdown", QStringLiteral("City"), QStringLiteral("Choose City"), c->cityList(), c->cityId(),
            [g](const QString& id, const QString& name) {
                if (g) g->chooseCity(id, name);
            });
        add("districtDropdown", QStringLiteral("District"), QStringLiteral("Choose District"), c->districtList(),
            c->districtId(), [g](const QString& id, const QString& name) {
                if (g) g->chooseDistrict(id, name);
            });
        add("villageDropdown", QStringLiteral("Village"), QStringLiteral("Choose Village"), c->villageList(),
            c->villageId(), [g](const QString& id, const QString& name) {
                if (g) g->chooseVillage(id, name);
            });
    }

    QPointer<ProfileController> c_;
};

// The pointer is taken by value, so the coroutine keeps its own copy across the wait.
QCoro::Task<> editAddress(QPointer<ProfileController> c) {
    if (!c) co_return;
    // The ticket is taken before the wait and asked right after it. If it no longer lives, the
    // coroutine ends before touching the controller and no dialog opens.
    const qb::OwnTicket life = c->ownTicket();
    co_await c->getAddress();
    if (!life.lives()) co_return;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("editAddressBody"));
    body->setMinimumWidth(420);
    auto* l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(new RegionChoices(c));
    // The input edits the controller's own addressUser, which is why updateAddress needs no text
    // passed to it.
    auto* address = new InputVeltaroText({.controller = c->addressUser,
                                          .label = QStringLiteral("Address"),
                                          .width = 0,
                                          .keyboardType = KeyboardType::Multiline,
                                          .minLines = 4,
                                          .maxLines = 0});
    address->setObjectName(QStringLiteral("addressInput"));
    l->addWidget(address);
    // The flag is set before the dialog opens and cleared by the separate callback passed last,
    // not by the button handlers.
    c->setEditing(true);
    // The two button slots are used the other way round: the confirm slot carries "Cancel" and the
    // cancel slot carries "Save".
    DialogVeltaro::confirmationDialog(MainAxisAlignment::End,
                                      {.titleHeading = QStringLiteral("Edit Address"),
                                       .column = body,
                                       .stringConfirm = QStringLiteral("Cancel"),
                                       .onConfirm = closeCurrentRoute,
                                       .stringCancel = QStringLiteral("Save"),
                                       .onCancel =
                                           [c] {
                                               if (c) c->updateAddress();
                                               closeCurrentRoute();
                                           },
                                       .barrierDismissible = false},
                                      [c] {
                                          if (c) c->setEditing(false);
                                      });
}

}  // namespace

void AddressView::openEditAddress(QPointer<ProfileController> controller) {
    // The returned task is dropped. QCoro tasks start at once and run on after their handle is
    // gone.
    editAddress(controller);
}
