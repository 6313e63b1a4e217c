/*
 * Lists the controller's site records in a table and adds or edits one through a dialog form, with
 * a second dialog for picking the start date. The page redraws its rows whenever the controller's
 * record list signals a change. Adding and editing share one form: the controller is first told
 * which of the two is starting, then the dialog is built with fields bound to the controller's
 * text holders, and "Save" calls the matching controller operation. Form state thus sits in the
 * controller rather than in the widgets. The openers are static and take a guarded controller
 * pointer, so they work without a page instance and do nothing once the controller is gone.
 */
#include "infrastructure/component/molekul/settingadmin/view/systemdata/list_project_system_data_view.h"

#include "datalayers/models/systemdata/setting_list_system_data_response.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/date/date_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "infrastructure/component/organism/global/settings_row_menu.h"
#include "platform/navigator.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

using SiteRow = systemdata::SettingListSystemDataResponse;

QString siteCellText(const std::optional<QString>& v) { return v.value_or(QString()); }
// A missing number gives an empty text, while a stored zero still shows as "0".
QString siteCellNumber(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }

// No field of the site form is checked: every input passes.
std::optional<QString> siteAcceptsAll(const QString&) { return std::nullopt; }

// One input of the site form as plain data, so the form can list its fields and leave the building
// to siteField. The entries are filled by position: in {..., 400, false, true} the two flags are
// `digits`, then `readOnlyOnEdit`.
struct SiteFieldSpec {
    const char* name;
    // A pointer to a member rather than to a holder: the description needs no controller, and
    // siteField resolves it against the one it is given.
    TextFieldHolder SettingadminController::*field;
    const char* label;
    const char* hint;
    qreal width;  // 0: the room left in its row
    bool digits = false;
    bool readOnlyOnEdit = false;
};

// Builds one input from its description. The holder's current() is read here once, so the
// controller has to be prepared for an add or an edit before the form is built. With no controller
// the input is still created, bound to nothing.
InputVeltaroText* siteField(SettingadminController* c, const SiteFieldSpec& spec, bool editing, QWidget* prefix = nullptr) {
    InputVeltaroText::Options o{.controller = c ? (c->*spec.field).current() : nullptr,
                                .label = QString::fromUtf8(spec.label),
                                .hint = QString::fromUtf8(spec.hint),
                                .width = spec.width,
                                .maxLines = 1,
                                .prefix = prefix,
                                .validator = siteAcceptsAll};
    if (spec.readOnlyOnEdit && editing) o.readOnly = true;
    if (spec.digits) {
        o.keyboardType = KeyboardType::Number;
        // The digit filter stands ahead of the splitter, so that the splitter has plain digits to
        // group and no separators or letters.
        o.inputFormatters = {FilteringTextInputFormatter::digitsOnly(), DigitSplitterInputFormatter::shared()};
    }
    auto* field = new InputVeltaroText(std::move(o));
    field->setObjectName(QString::fromLatin1(spec.name));
    return field;
}

// Opens the site dialog over the form as it stands; "Save" closes it, then sends.
int openSiteDialog(QPointer<SettingadminController> c, bool editing) {
    // The callbacks below need the route's id, which is known only once the dialog is open. They
    // share this int, and it is filled from the opening call's result.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = editing ? QStringLiteral("Edit System Data") : QStringLiteral("Add System Data");
    // Closed by its own route: the back step would close a showing snackbar instead.
    o.onCloseTitleHeading = [route] { qb::Navigator::instance().popRoute(*route); };
    o.column = new SiteSystemDataForm(c, editing);
    // The dialog's two slots are used the other way round: the confirm slot carries "Cancel" and
    // just closes, the cancel slot carries "Save" and sends. Texts and callbacks must be swapped
    // together.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Save");
    // The route is popped before the request starts, so the outcome of the request is not handled
    // here. The controller is checked again because it may have been destroyed while the dialog
    // was open.
    o.onCancel = [route, c, editing] {
        qb::Navigator::instance().popRoute(*route);
        if (!c) return;
        if (editing)
            c->fetchSettingListSystemDataUpdate();
        else
            c->fetchSettingListSystemDataAdd();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    DialogVeltaro::nameButtons({.outlined = QStringLiteral("siteDialogCancel"), .filled = QStringLiteral("siteDialogSave"),
                                .close = QStringLiteral("siteDialogClose")});
    return *route;
}

}  // namespace

// ---- The page ----

ListProjectSystemDataView::ListProjectSystemDataView(SettingadminController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ListProjectSystemDataView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // The lambdas below capture this guarded copy instead of the page, and it turns null if the
    // controller is destroyed.
    QPointer<SettingadminController> c = controller_;
    // The search button has no action: the server offers no search of its own.
    settingpages::addListHead(column, {.key = QStringLiteral("listProject"),
                                       .title = QStringLiteral("List Project"),
                                       .search = controller ? &controller->searchSettingListSystemData : nullptr,
                                       .addLabel = QStringLiteral("Add Value"),
                                       .addWidth = 150,
                                       .onAdd = [c] { openAdd(c); }});
    table_ = new CheckDataTable({.columns = columns(),
                                 // Edit only: the server has no delete of a site.
                                 .action = [c](int row) -> QWidget* {
                                     // The menu remembers the row's index, not its record;
                                     // openEdit looks the record up at the moment of the click.
                                     auto* menu = new SettingsRowMenu({{QStringLiteral("assets/icons/ic_pencil.svg"),
                                                                        QStringLiteral("Edit"),
                                                                        [c, row] { openEdit(c, row); },
                                                                        QStringLiteral("menuEdit")}});
                                     menu->setObjectName(QStringLiteral("listProjectSettings%1").arg(row));
                                     return menu;
                                 },
                                 // A pane too narrow even for the names' headings scrolls sideways
                                 // rather than cut the short figures.
                                 .widenToTexts = true,
                                 .ticks = false});
    column->addWidget(settingpages::tableCard(table_, QStringLiteral("listProject")), 1);
    // Without a controller the page keeps its header and an empty table, and showRows, which uses
    // the controller unchecked, is never reached.
    if (!controller) return;
    QObject::connect(controller->listSettingListSystemData.signal(), &qb::RxSignal::changed, this,
                     [this] { showRows(); });
    // Shows the records the controller already holds; the connection above reports later changes
    // only.
    showRows();
}

// The order here must match cellsOf, which fills the first seven columns; showRows adds the cell
// for the eighth, the action.
QList<CheckColumn> ListProjectSystemDataView::columns() {
    // The names give up their room first: ids, dates, figures and headings stay whole.
    return {{QStringLiteral("Project ID"), 0.5},
            {.title = QStringLiteral("Project Name"), .flex = 1.5, .yields = true},
            {QStringLiteral("Start Installation"), 1},
            {QStringLiteral("Investment"), 0.5},
            {QStringLiteral("Capacity"), 0.5},
            {.title = QStringLiteral("Interter"), .flex = 0.5, .yields = true},
            {.title = QStringLiteral("Chint"), .flex = 0.5, .yields = true},
            {QStringLiteral("Action"), 0.5, CheckCell::Action}};
}

// Turns a record into its seven texts. Missing values become empty, but the two paired columns
// keep their separator: 100 with the model "veltaro" gives "100 - veltaro", and with both absent "
// - " remains.
QStringList ListProjectSystemDataView::cellsOf(const SiteRow& row) {
    const QString sent = siteCellText(row.startDate);
    // Day comes before month, so "5/3/2024" is the fifth of March. Text that does not parse is
    // shown as it was sent.
    const QDate day = DatePattern::parse(sent, QStringLiteral("d/M/y"));
    // An absent model is replaced by an empty one, so its two names can be read below without
    // further checks.
    const systemdata::Model model = row.model.value_or(systemdata::Model{});
    return {siteCellText(row.projectId),
            siteCellText(row.projectName),
            day.isValid() ? DatePattern::format(day, QStringLiteral("dd MMMM y")) : sent,
            row.investment ? FormatNumber::convertToIdr(double(*row.investment)) : QString(),
            row.capacity ? FormatNumber::realText(*row.capacity) + QStringLiteral(" kWp") : QString(),
            siteCellNumber(row.inverter) + QStringLiteral(" - ") + siteCellText(model.inverter),
            siteCellNumber(row.chint) + QStringLiteral(" - ") + siteCellText(model.chint)};
}

// Replaces the whole table content from the current list; an empty list therefore clears it.
void ListProjectSystemDataView::showRows() {
    QList<QStringList> rows;
    const QList<SiteRow> records = controller_->listSettingListSystemData();
    rows.reserve(records.size());
    // The extra empty text holds the place of the Action column, whose widget comes from the
    // table's action callback.
    for (const SiteRow& record : records) rows.append(cellsOf(record) << QString());
    table_->setRows(std::move(rows));
}

// Returns the id of the opened route, or 0 if nothing was opened.
int ListProjectSystemDataView::openAdd(QPointer<SettingadminController> c) {
    if (!c) return 0;
    c->startSiteAdd();
    return openSiteDialog(c, false);
}

int ListProjectSystemDataView::openEdit(QPointer<SettingadminController> c, int row) {
    if (!c) return 0;
    const QList<SiteRow> records = c->listSettingListSystemData();
    // The list may have changed since the menu was built, so the index is checked against the
    // present one. With three records, row 3 opens nothing and returns 0.
    if (row < 0 || row >= records.size()) return 0;
    // Must precede the dialog, whose fields take their holders' current state while being built.
    c->startSiteEdit(records[row]);
    return openSiteDialog(c, true);
}

// Opens the date picker, from the form's date button, as a route of its own. Closing it by id
// leaves the site dialog in place.
int ListProjectSystemDataView::openDate(QPointer<SettingadminController> c) {
    if (!c) return 0;
    c->startSiteDate();
    auto route = std::make_shared<int>(0);
    // The picker works on the controller's dateFormat. "Save" then calls applySiteDate, whereas
    // "Cancel" and the close button skip that call.
    auto* picker = new DateVeltaro({.dateFormat = &c->dateFormat});
    picker->setObjectName(QStringLiteral("siteDatePicker"));
    picker->setFixedSize(320, 320);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Selected Date");
    o.onCloseTitleHeading = [route] { qb::Navigator::instance().popRoute(*route); };
    o.column = picker;
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, c] {
        qb::Navigator::instance().popRoute(*route);
        if (c) c->applySiteDate();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    DialogVeltaro::nameButtons({.outlined = QStringLiteral("siteDateCancel"), .filled = QStringLiteral("siteDateSave"),
                                .close = QStringLiteral("siteDateClose")});
    return *route;
}

// ---- The site form ----

SiteSystemDataForm::SiteSystemDataForm(SettingadminController* controller, bool editing, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("siteSystemDataForm"));
    using C = SettingadminController;
    auto* grid = new QVBoxLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);

    auto* first = new QHBoxLayout;
    first->setSpacing(16);
    first->addWidget(siteField(controller, {"siteProjectIdField", &C::siteProjectId, "Project ID", "e.g PR-228", 400,
                                            false, true},
                               editing));
    // Under an empty label line, so it sits level with the field.
    auto* dateColumn = new QVBoxLayout;
    dateColumn->setSpacing(0);
    auto* gap = new KitLabel(QStringLiteral(" "));
    headingSemi5.applyTo(gap);
    dateColumn->addWidget(gap);
    QPointer<C> c = controller_;
    auto* date = new ElevatedVeltaroButton({.text = QStringLiteral("Selected Date"),
                                            .textStyle = TextStyle{14, QFont::DemiBold},
                                            .textColor = KitColor::brandRed,
                                            .backgroundColor = KitColor::white,
                                            .onPressed = [c] { ListProjectSystemDataView::openDate(c); },
                                            .width = 220,
                                            .height = 48});
    date->setObjectName(QStringLiteral("siteDateButton"));
    dateColumn->addWidget(date);
    first->addLayout(dateColumn);
    first->addStretch();
    grid->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(16);
    second->addWidget(siteField(controller, {"siteProjectNameField", &C::siteProjectName, "Project Name", "e.g veltaro",
                                             200, false, true},
                                editing));
    second->addWidget(siteField(controller, {"siteDbNameField", &C::siteDbName, "Name Database", "e.g veltaro", 200,
                                             false, true},
                                editing));
    // Left without the digits flag, since a capacity is a real number and the filter would drop
    // its decimal mark.
    second->addWidget(siteField(controller, {"siteCapacityField", &C::siteCapacity, "Capacity", "e.g 1.000", 200}, editing));
    second->addStretch();
    grid->addLayout(second);

    auto* idr = new KitLabel(QStringLiteral("IDR"));
    regular4.copyWith(KitColor::darkText).applyTo(idr);
    grid->addWidget(siteField(controller, {"siteInvestmentField", &C::siteInvestment, "Investment", "100.000.000", 0, true},
                              editing, idr));

    // Each pair is one row: a number of fixed width, then the model's name with width 0, which
    // takes the rest. At the minimum width of 640 the name gets 640 - 150 - 16 = 474.
    const SiteFieldSpec pairs[][2] = {
        {{"siteInverterField", &C::siteInverter, "Inverter", "e.g 100", 150, true},
         {"siteModelInverterField", &C::siteModelInverter, "Name Inverter", "e.g veltaro", 0}},
        {{"siteChintField", &C::siteChint, "Chint", "e.g 100", 150, true},
         {"siteModelChintField", &C::siteModelChint, "Name Chint", "e.g veltaro", 0}},
    };
    for (const auto& pair : pairs) {
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        row->addWidget(siteField(controller, pair[0], editing));
        row->addWidget(siteField(controller, pair[1], editing), 1);
        grid->addLayout(row);
    }
    // Keeps the fixed rows whole: the first needs 400 + 16 + 220 = 636, the second 3 × 200 + 2 ×
    // 16 = 632.
    setMinimumWidth(640);
    if (!controller) return;
    // Puts the chosen day on the button, or the prompt while there is none. The look is copied and
    // only its text changed, so colours and font stay.
    auto showDay = [date, c] {
        if (!c) return;
        KitButton::Look look = date->look();
        look.text = c->siteStartDateLabel().isEmpty() ? QStringLiteral("Selected Date") : c->siteStartDateLabel();
        date->setLook(look);
    };
    controller->siteStartDateLabel.listen(this, showDay);
    // The listener reacts to changes, so a day already set when the form opens needs this first
    // call.
    showDay();
}
