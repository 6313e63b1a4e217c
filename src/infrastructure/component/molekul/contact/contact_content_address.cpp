/*
 * Shows a contact's addresses as cards and runs the add, edit and delete dialogs for them. The
 * rows live in the controller: a change in its address list calls rebuild(), and buildCard() turns
 * one row into a card whose buttons open the dialogs. Both forms share the controller's text
 * holders, which must be renewed before showDialog() binds inputs to them. Saving or deleting goes
 * back through the controller, reached by guarded pointers in the callbacks.
 */
#include "infrastructure/component/molekul/contact/contact_content_address.h"

#include "datalayers/models/contact/contact_address_response.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/settings.h"
#include "presentation/contact/controllers/contact_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An absent value becomes an empty string, so a card with missing data still gets all its lines,
// for example "Lat: " with nothing after it.
QString textOf(const std::optional<QString>& v) {
    return v.value_or(QString());
}

QLabel* line(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    style.applyTo(l);
    return l;
}

InputVeltaroText* field(TextFieldHolder& holder, const QString& label, qreal width, const char* name,
                        InputVeltaroText::Options extra = {}) {
    // The input is bound to whatever current() returns at this moment, so a holder has to be
    // renewed before this call and not after it. The controller, label and width set here replace
    // any passed in extra.
    extra.controller = holder.current();
    extra.label = label;
    extra.width = width;
    auto* f = new InputVeltaroText(std::move(extra));
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

}  // namespace

ContactContentAddress::ContactContentAddress(ContactController* c, QWidget* parent)
    : ContactTabList(c,
                     {.name = QStringLiteral("ContactContentAddress"),
                      .addText = QStringLiteral("Add Address"),
                      .emptyIcon = QStringLiteral("assets/icons/ic_no_contactaddress.svg"),
                      .emptyTitle = QStringLiteral("There are no addresses yet"),
                      .emptyDesc = QStringLiteral("Go ahead and add address")},
                     parent) {
    if (c) c->contact().contactAddressList.listen(this, [this] { rebuild(); });
    rebuild();
}

void ContactContentAddress::shown() {
    ContactController* c = controller_;
    if (!c) return;
    // Emptying the list before the fetch keeps rows loaded earlier from standing there while the
    // new answer is on its way.
    c->contact().contactAddressList.clear(c->contact().ticket());
    c->fetchContactAddress(c->contact().contactId());
}

int ContactContentAddress::rowCount() const {
    // No controller means no rows, which matters because buildCard() uses the controller without a
    // check.
    return controller_ ? int(controller_->contact().contactAddressList.size()) : 0;
}

bool ContactContentAddress::wantsMore() const {
    return controller_ && controller_->wantsMoreAddresses();
}

void ContactContentAddress::loadMore() {
    ContactController* c = controller_;
    // Must be called only after wantsMore() has returned true, since the controller is not checked
    // here. The offset moves on before the fetch, which is handed nothing but the contact id; from
    // 0, two calls leave it at twice kPagingStep.
    c->pagingAddress = c->pagingAddress() + ContactController::kPagingStep;
    c->fetchContactAddress(c->contact().contactId());
}

void ContactContentAddress::showAddDialog() {
    // The static overload dereferences its argument straight away, so null is stopped here.
    if (controller_) showAddDialog(controller_);
}

QString ContactContentAddress::mapLink(const Row& row) {
    // The host is read from the settings at each call. Latitude -6.2 and longitude 106.8 end the
    // link with "/maps/place/-6.2,106.8"; the texts are inserted as they are, without encoding or
    // a range check.
    return QStringLiteral("https://") + qb::AppSettings::value(QStringLiteral("mapsHost")) +
           QStringLiteral("/maps/place/") + textOf(row.latitude) + QLatin1Char(',') + textOf(row.longitude);
}

QWidget* ContactContentAddress::buildCard(int i) {
    ContactController* c = controller_;
    // A copy, because the button callbacks below outlive this call and the list may have changed
    // by the time one is clicked. The index must lie between 0 and rowCount() - 1.
    const Row row = c->contact().contactAddressList.at(i);
    QPointer<ContactController> guard = c;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Index 0 gives "Office Address 1 - " followed by the name. The number is filled in before the
    // name is appended, so a "%1" inside a name stays as typed.
    column->addWidget(line(QStringLiteral("Office Address %1 - ").arg(i + 1) + textOf(row.name),
                           headingB4.copyWith(KitColor::darkText), "contactAddressTitle"));
    column->addSpacing(4);
    column->addWidget(line(textOf(row.pic), headingB3.copyWith(KitColor::darkText), "contactAddressPic"));
    column->addWidget(line(textOf(row.phone), regular5.copyWith(KitColor::darkText), "contactAddressPhone"));
    column->addWidget(line(textOf(row.address), regular5.copyWith(KitColor::darkText), "contactAddressText"));
    column->addSpacing(6);

    auto* place = new QHBoxLayout;
    place->setSpacing(10);
    auto* pin = new QToolButton;
    pin->setObjectName(QStringLiteral("contactAddressPin"));
    pin->setAutoRaise(true);
    pin->setCursor(Qt::PointingHandCursor);
    pin->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_pin_location.svg"), 25, std::nullopt, 2.0)));
    pin->setIconSize(QSize(25, 25));
    // Built once with the card, so a click needs neither the row nor the controller.
    const QString link = mapLink(row);
    // The answer is not waited for: a place the system cannot open shows nothing.
    connect(pin, &QToolButton::clicked, pin, [link] { LaunchUrl::instance().launchURL(link); });
    place->addWidget(pin, 0, Qt::AlignTop);
    auto* coordinates = new QVBoxLayout;
    coordinates->setSpacing(2);
    const TextStyle small = regular6.copyWith(KitColor::darkText);
    coordinates->addWidget(line(textOf(row.notes), small, "contactAddressNotes"));
    coordinates->addWidget(line(QStringLiteral("Lat: ") + textOf(row.latitude), small, "contactAddressLat"));
    coordinates->addWidget(line(QStringLiteral("Long : ") + textOf(row.longitude), small, "contactAddressLong"));
    place->addLayout(coordinates, 1);
    column->addLayout(place);
    column->addSpacing(4);

    const QString id = textOf(row.id);
    // Both callbacks test the guard when clicked, not when made, so a click after the controller
    // is gone does nothing.
    column->addWidget(contacttab::actionPair(
        contacttab::action(QStringLiteral("Edit Contact Address"), QStringLiteral("assets/icons/ic_pencil.svg"),
                           [guard, row] {
                               if (guard) showEditDialog(guard, row);
                           },
                           QStringLiteral("contactAddressEdit")),
        contacttab::action(QStringLiteral("Delete Contact Address"), QStringLiteral("assets/icons/ic_delete.svg"),
                           [guard, row] {
                               if (guard) askDelete(guard, row);
                           },
                           QStringLiteral("contactAddressDelete"))));

    // A row without a favorite value counts as not being the default address.
    return new ContactTabCard(content, row.favorite.value_or(false), [guard, id] {
        if (guard) guard->fetchSetDefaultContactAddress(id);
    });
}

int ContactContentAddress::askDelete(ContactController* c, const Row& row) {
    QPointer<ContactController> guard = c;
    const QString id = textOf(row.id);
    // The request is sent only from the callback, which keeps just the id; the name serves the
    // question alone.
    return contacttab::askDelete(QStringLiteral("Delete Contact Address"),
                                 QStringLiteral("Are you sure to Delete Contact Address ") + textOf(row.name) +
                                     QStringLiteral(" ?"),
                                 [guard, id] {
                                     if (guard) guard->fetchDeleteContactAddress(id);
                                 });
}

int ContactContentAddress::showAddDialog(ContactController* c) {
    // The holders are shared with the edit dialog, so all eight are renewed to keep a previously
    // edited address out of the new form.
    for (TextFieldHolder* h : {&c->addressName, &c->addressText, &c->latitude, &c->longitude, &c->pic, &c->phone,
                               &c->areal, &c->harvest})
        h->renew();
    QPointer<ContactController> guard = c;
    return showDialog(c, QStringLiteral("Add Contact Address"), [guard] {
        if (guard) guard->fetchAddContactAddress();
    });
}

int ContactContentAddress::showEditDialog(ContactController* c, const Row& row) {
    // Pairs each holder with the row's text. harvest has no input in showDialog(), so its holder
    // keeps the row's value while the user edits the others.
    const std::pair<TextFieldHolder*, QString> values[] = {
        {&c->addressName, textOf(row.name)}, {&c->addressText, textOf(row.address)},
        {&c->latitude, textOf(row.latitude)}, {&c->longitude, textOf(row.longitude)},
        {&c->pic, textOf(row.pic)},           {&c->phone, textOf(row.phone)},
        {&c->areal, textOf(row.areal)},       {&c->harvest, textOf(row.harvest)},
    };
    for (const auto& [holder, text] : values) {
        // Renewing comes first because setText() has to reach the controller that the inputs will
        // be bound to; in the other order the text would go to the replaced one.
        holder->renew();
        holder->current()->setText(text);
    }
    QPointer<ContactController> guard = c;
    const QString id = textOf(row.id);
    return showDialog(c, QStringLiteral("Edit Contact Address"), [guard, id] {
        // Only the id travels with the callback; the edited texts stay in the controller's
        // holders.
        if (guard) guard->fetchUpdateContactAddress(id);
    });
}

int ContactContentAddress::showDialog(ContactController* c, const QString& heading, std::function<void()> onSave) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("contactAddressDialog"));
    content->setMinimumWidth(680);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(14);
    column->addWidget(field(c->addressName, QStringLiteral("Name Address"), 0, "contactAddressName"));

    const auto digits = FilteringTextInputFormatter::digitsOnly();
    auto* second = new QHBoxLayout;
    second->setSpacing(20);
    second->addWidget(field(c->pic, QStringLiteral("Name of PIC"), 300, "contactAddressPicField"));
    // The filter leaves digits alone, so "+62 812" is reduced to "62812".
    second->addWidget(field(c->phone, QStringLiteral("Phone Number"), 300, "contactAddressPhoneField",
                            {.inputFormatters = {digits}}));
    // Two fields of 300 and the gap of 20 take 620 of the 680 minimum; the stretch absorbs the
    // rest, so the fields stay at the left.
    second->addStretch();
    column->addLayout(second);

    auto* third = new QHBoxLayout;
    third->setSpacing(20);
    // Latitude and longitude go without the digit filter, which would turn "-6.2" into "62".
    third->addWidget(field(c->latitude, QStringLiteral("Latitude"), 200, "contactAddressLatitude"));
    third->addWidget(field(c->longitude, QStringLiteral("Longitude"), 200, "contactAddressLongitude"));
    third->addWidget(field(c->areal, QStringLiteral("Land Area"), 200, "contactAddressArea",
                           {.inputFormatters = {digits, DigitSplitterInputFormatter::shared()},
                            .unitBox = true,
                            .unitText = QStringLiteral("m²"),
                            .unitWidth = 60}));
    third->addStretch();
    column->addLayout(third);

    column->addWidget(field(c->addressText, QStringLiteral("Address"), 0, "contactAddressAddress",
                            {.keyboardType = KeyboardType::Multiline}));
    return contacttab::formDialog(heading, content, std::move(onSave));
}
