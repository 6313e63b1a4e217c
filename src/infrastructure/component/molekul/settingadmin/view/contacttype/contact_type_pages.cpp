/*
 * Describes contact types for the shared settings pages, with a list of pictures and texts and a
 * form that adds new entries but does not edit existing ones. The form binds its two radio rows,
 * text fields and picture box to the SettingadminController, so the state lives there and is reset
 * by onAdd. A tap on a radio mark only writes the controller's value; the marks redraw in answer
 * to that change. The two view classes at the end join the shared list and form pages to this
 * description.
 */
#include "infrastructure/component/molekul/settingadmin/view/contacttype/contact_type_pages.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/attach_picture_frame.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <initializer_list>

namespace settingpages {

namespace {

using C = SettingadminController;

// Shared by the radio row titles and the picture title, so the form's own labels look alike.
constexpr TextStyle kContactLabel{14, QFont::DemiBold, KitColor::darkText};

// What a row shows for a value the reply lacks.
QString contactCell(const std::optional<QString>& value) {
    return value && !value->isEmpty() ? *value : QStringLiteral("-");
}

// The caption is what the user reads; the value is what is stored and also ends up in the object
// names. Both are read as Latin-1.
struct ContactChoice {
    const char* caption;
    const char* value;
};

// The two states differ in the icon alone, so switching a mark does not shift the row. A radius of
// 10 is half the 20 pixel side, which makes the button area round.
KitButton::Look contactMarkLook(bool on) {
    KitButton::Look l;
    l.icon = on ? QStringLiteral("assets/icons/ic_radioon.svg") : QStringLiteral("assets/icons/ic_radiooff.svg");
    l.iconWidth = 20;
    l.iconOnly = true;
    l.paddingH = 0;
    l.radius = 10;
    return l;
}

// The label over the choices, each a radio mark (the tap target, which sets `bound` to the
// choice's value) followed by its caption.
QWidget* contactRadioRow(C* c, qb::Rx<QString> C::*bound, const QString& label,
                         std::initializer_list<ContactChoice> choices, const QString& stem) {
    // The member pointer lets one function serve both page and type. Only one mark can be on,
    // because each is compared with the same single value.
    auto* row = new QWidget;
    row->setObjectName(stem);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* title = new KitLabel(label);
    title->setObjectName(stem + QStringLiteral("Label"));
    kContactLabel.applyTo(title);
    column->addWidget(title);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    QPointer<C> guard(c);
    QList<QPair<KitButton*, QString>> marks;
    for (const ContactChoice& choice : choices) {
        const QString value = QString::fromLatin1(choice.value);
        // Writes the value and leaves the drawing to the listener below, so a change from
        // elsewhere, such as onAdd, is shown in the same way.
        auto* mark = new KitButton(contactMarkLook(false), [guard, bound, value] {
            if (guard) (guard.data()->*bound) = value;
        });
        // Gives names such as "contactTypePage_sms", so the values within a row have to differ for
        // the names to stay unique.
        mark->setObjectName(stem + u'_' + value);
        mark->setFixedSize(20, 20);
        mark->setCursor(Qt::PointingHandCursor);
        auto* caption = new KitLabel(QString::fromLatin1(choice.caption));
        caption->setObjectName(stem + u'_' + value + QStringLiteral("Caption"));
        regular4.copyWith(KitColor::darkText).applyTo(caption);
        line->addWidget(mark);
        line->addSpacing(8);
        line->addWidget(caption);
        line->addSpacing(24);
        marks.append({mark, value});
    }
    line->addStretch();
    column->addLayout(line);
    // An empty value matches none of the choices and a null controller fails the guard; in both
    // cases the marks are shown off.
    const auto show = [guard, bound, marks] {
        for (const auto& [mark, value] : marks) mark->setLook(contactMarkLook(guard && (guard.data()->*bound)() == value));
    };
    // The marks are created off, so this first call brings in the value already held.
    show();
    // The listener is bound to the row, the parent of the captured marks, so it ends along with
    // them.
    if (c) (c->*bound).listen(row, show);
    return row;
}

// "Attach File" over the dashed box of the icon: the upload picture and "Upload Picture" until a
// PNG is picked, then its preview.
QWidget* contactPictureBox(C* c) {
    // The frame asks for its state through callbacks, so the picked file stays in the controller's
    // iconFile and the box keeps no copy.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("contactTypePicture"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* title = new KitLabel(QStringLiteral("Attach File"));
    title->setObjectName(QStringLiteral("contactTypePictureLabel"));
    kContactLabel.applyTo(title);
    column->addWidget(title);
    QPointer<C> guard(c);
    AttachFileFrame o = attachPictureParts({100, 100}, 100);
    o.owner = c;
    // An empty path stands for "nothing picked", whether the file or the controller is missing.
    o.picked = [guard] { return guard && guard->iconFile() ? *guard->iconFile() : QString(); };
    o.pickedChanged = c ? c->iconFile.signal() : nullptr;
    o.lineColor = KitColor::lightGrey;
    o.pick = [guard](QWidget* window) {
        if (guard) guard->pickImageFile(window);
    };
    // The settings are moved into the frame, so nothing may be read from them after this.
    DashedFrame* frame = attachFileFrame(std::move(o));
    frame->setObjectName(QStringLiteral("contactTypePictureFrame"));
    column->addWidget(frame);
    return box;
}

TableDesc describeContactType() {
    TableDesc d;
    d.key = QStringLiteral("contactType");
    d.title = QStringLiteral("Contact Type");
    d.addLabel = QStringLiteral("Add Contact Type");
    d.addWidth = 200;
    d.deleteHeading = QStringLiteral("Delete Contact Type");
    d.addTitle = QStringLiteral("Add Contact Type");
    d.trailName = QStringLiteral("Contact Type");
    d.trailAdd = QStringLiteral(" / Add Contact Type");
    d.nameLabel = QStringLiteral("Name");
    d.nameHint = QStringLiteral("e.g Whatapps");
    d.descHint = QStringLiteral("e.g +6281234567890");
    d.columns = {{QStringLiteral("Icon"), 0.5, CheckCell::Picture},
                 {QStringLiteral("Name"), 1},
                 {QStringLiteral("Type"), 0.5},
                 {QStringLiteral("Page"), 0.5},
                 {QStringLiteral("Desc"), 1.5}};
    // Goes with the absence of edit, onEdit and selectedId in this description; making rows
    // editable would need those as well.
    d.rowsEditable = false;
    d.pictureGroup = QStringLiteral("SettingContactType");
    d.search = [](C& c) -> TextFieldHolder& { return c.searchContactType; };
    d.name = [](C& c) -> TextFieldHolder& { return c.contactTypeName; };
    d.desc = [](C& c) -> TextFieldHolder& { return c.contactTypeDesc; };
    d.page = [](C& c) -> qb::Rx<int>& { return c.pageContactType; };
    d.meta = [](C& c) -> const qb::Rx<PageMeta>& { return c.metaContactType; };
    d.rowsChanged = [](C& c) { return c.listContactType.signal(); };
    // The icon is passed as it is, without the "-" of the text cells, because its column is a
    // picture column. The order has to match the columns above.
    d.cells = [](C& c) {
        QList<QStringList> out;
        for (const auto& r : c.listContactType())
            out.append({r.icon.value_or(QString()), contactCell(r.name), contactCell(r.type), contactCell(r.page),
                        contactCell(r.desc)});
        return out;
    };
    d.rows = [](C& c) {
        QList<NameDescRow> out;
        for (const auto& r : c.listContactType()) out.append({r.id.value_or(QString()), contactCell(r.name), QString()});
        return out;
    };
    d.load = [](C& c) { return c.fetchListContactType(); };
    d.add = [](C& c) { return c.fetchAddContactType(); };
    d.remove = [](C& c, QString id) { return c.fetchDeleteContactType(std::move(id)); };
    // The values live in the controller and would otherwise carry over from the last entry.
    // Emptying type and page also switches off their radio marks.
    d.onAdd = [](C& c) {
        c.iconFile = std::nullopt;
        c.contactTypeName.renew();
        c.contactTypeDesc.renew();
        c.type = QString();
        c.page = QString();
    };
    d.fillHeight = true;
    d.fields = [](QVBoxLayout* fields, C* c, QWidget*) {
        // Fine to call here, as the form is built after describeContactType has returned; calling
        // it from that function itself would re-enter the static's initialization.
        const TableDesc& desc = contactTypeTable();
        auto* column = new QVBoxLayout;
        column->setSpacing(16);
        column->addWidget(contactRadioRow(c, &C::page, QStringLiteral("Page"),
                                          {{"https", "https"}, {"sms", "sms"}, {"tel", "tel"}, {"mailto", "mailto"}},
                                          QStringLiteral("contactTypePage")));
        column->addWidget(SettingFormPage::nameField(c, desc));
        column->addWidget(contactRadioRow(c, &C::type, QStringLiteral("Type"),
                                          {{"Numeric", "numeric"}, {"Email", "email"}, {"URL", "url"}, {"Text", "text"}},
                                          QStringLiteral("contactTypeType")));
        column->addWidget(SettingFormPage::descField(c, desc));
        column->addWidget(contactPictureBox(c));
        // Takes up the spare height, so the fields keep together at the top.
        column->addStretch();
        addScrollingFields(fields, column, QStringLiteral("contactTypeFormScroll"));
    };
    return d;
}

}  // namespace

const TableDesc& contactTypeTable() {
    // Built once and kept until the program ends, so the views below can rely on the reference for
    // their whole life.
    static const TableDesc desc = describeContactType();
    return desc;
}

}  // namespace settingpages

// Adds nothing of its own: the behaviour comes from SettingListPage and the description.
ContactTypeView::ContactTypeView(SettingadminController* controller, QWidget* parent)
    : SettingListPage(controller, settingpages::contactTypeTable(), parent) {}

// Uses the same description as the list, so texts and callbacks changed there affect both views.
AddContactTypeView::AddContactTypeView(SettingadminController* controller, QWidget* parent)
    : SettingFormPage(controller, settingpages::contactTypeTable(), parent) {}
