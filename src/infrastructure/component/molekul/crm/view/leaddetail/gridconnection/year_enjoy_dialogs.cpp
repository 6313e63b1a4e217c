/*
 * Opens the dialogs of the yearly bill data: choosing the data source, adding, editing and
 * deleting a bill, and picking its month. The dialogs edit the host's yearly state directly, so
 * their fields, the month label and the picker meet there and the save calls take no values. The
 * two edit flows load first and open their dialog only if the host and the record ticket taken
 * before the load are still alive. Dialogs are closed by route number, which is known only after
 * the dialog is shown, so the callbacks share a holder that is filled in afterwards.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/year_enjoy_dialogs.h"

#include "infrastructure/component/atom/date/date_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/grid_connection_host.h"
#include "presentation/crm/controllers/grid_work.h"
#include "presentation/crm/controllers/crm_grid_rules.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_yearly_enjoy_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// The month picker's own date: each pick goes into the page's `dateFormat` with a ticket taken
// right then.
struct PickedMonth : QObject {
    // The host must not be null here, as it is read at once; showMonthPicker tests it first. The
    // date starts from the page's value before the listener is added, so later picks are what gets
    // written back.
    explicit PickedMonth(GridHostRef host) : date(host->gridYearly().dateFormat()) {
        date.listen(this, [this, host] {
            if (!host) return;
            CrmYearlyEnjoyState& y = host->gridYearly();
            y.dateFormat.set(y.ticket(), date());
        });
    }
    qb::Rx<QString> date;
};

void popYearEnjoy(int route) {
    qb::Navigator::instance().popRoute(route);
}

// Unlike the power capacity, the figures are not grouped: with digits only, "12a500" becomes
// "12500" and stays so. A free-text form takes the input as typed.
InputVeltaroText* figureField(TextEditingController* controller, const QString& label, qreal width, const char* name,
                              const GridForm& form) {
    auto* f = new InputVeltaroText({.controller = controller,
                                    .label = label,
                                    .hint = QStringLiteral("Amount"),
                                    .width = width,
                                    .keyboardType = form.freeText ? KeyboardType::Text : KeyboardType::Number,
                                    .maxLines = 1,
                                    .textAlign = Qt::AlignRight,
                                    .inputFormatters = form.freeText ? QList<TextInputFormatterPtr>{}
                                                                     : QList<TextInputFormatterPtr>{FilteringTextInputFormatter::digitsOnly()},
                                    .optional = true});
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

// A figure field with its "kWh" box at its right, the box as high as the field's input.
QWidget* figureWithUnit(InputVeltaroText* field) {
    auto* row = new QWidget;
    // The names derive from the field's: "billLwbpField" gives "billLwbpFieldRow" and
    // "billLwbpFieldUnit", so the field must be named before it is passed in.
    row->setObjectName(field->objectName() + QStringLiteral("Row"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(field);
    auto* unit = new KitLabel(QStringLiteral("kWh"));
    unit->setObjectName(field->objectName() + QStringLiteral("Unit"));
    unit->setAlignment(Qt::AlignCenter);
    unit->setFixedSize(80, 48);
    unit->setStyleSheet(QStringLiteral("QLabel{background:#F2F2F2;border:1px solid #B3B3B3;border-radius:10px}"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(unit);
    // Bottom alignment sets the box level with the input and not with the label above it. A field
    // 300 wide makes 300 + 8 + 80 = 388, and the stretch takes the rest of the row.
    h->addWidget(unit, 0, Qt::AlignBottom);
    h->addStretch(1);
    return row;
}

// The add and edit dialogs differ in their title, field width and save call.
int showBillDialog(GridHostRef c, const QString& title, qreal fieldWidth, const GridForm& form,
                   std::function<void(GridHostRef)> save) {
    if (!c) return 0;
    // The callbacks are made before the route number exists. They share this integer and read it
    // when pressed, by which time the number has been stored.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = title;
    o.column = YearEnjoyDialogs::billBody(c, fieldWidth, form);
    // The roles are crossed: the confirm button reads "Cancel" and the cancel button reads "Save",
    // so onCancel is the handler that saves.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { popYearEnjoy(*route); };
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, c, save] {
        // The dialog closes before the save starts and does not wait for its outcome, unlike the
        // data source dialog.
        popYearEnjoy(*route);
        if (c) save(c);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}

}  // namespace

QCoro::Task<> YearEnjoyDialogs::editDataSource(GridHostRef c) {
    if (!c) co_return;
    // Taken before the wait, so that afterwards it tells whether the record the user asked about
    // is still the current one. If it is not, or the host has gone, no dialog opens.
    const qb::RecordTicket life = c->gridYearly().ticket();
    co_await c->gridWork().fetchConnectionYearEnjoyInfo(c->gridConnections().connectionId());
    if (!c || !life.lives()) co_return;
    QList<DropdownItem> items;
    for (const auto& entry : c->gridYearly().dataSourceList)
        items << DropdownItem{entry.value(QStringLiteral("id")), entry.value(QStringLiteral("nameDateSource"))};
    const QString chosen = c->gridYearly().dataSource();
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    auto* d = new DropdownVeltaro({.label = QStringLiteral("Data Source"),
                                   .items = items,
                                   .value = chosen.isEmpty() ? QVariant() : QVariant(chosen),
                                   .onChanged = [c](const QVariant& value) {
                                       if (!c) return;
                                       // The choice is written into the state at once, before
                                       // "Save". Closing the dialog would not undo it, which is
                                       // why "Cancel" loads the stored value again.
                                       CrmYearlyEnjoyState& y = c->gridYearly();
                                       y.dataSource.set(y.ticket(), value.toString());
                                   },
                                   .hint = QStringLiteral("Choose Data Source")});
    d->setObjectName(QStringLiteral("dataSourceDropdown"));
    d->setMinimumWidth(400);
    v->addWidget(d);
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Edit New Connection");
    o.column = body;
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route, c] {
        popYearEnjoy(*route);
        // The stored choice comes back.
        if (c) c->gridWork().fetchConnectionYearEnjoyInfo(c->gridConnections().connectionId());
    };
    o.stringCancel = QStringLiteral("Save");
    // "Save" closes the dialog once the choice is stored; a refusal keeps it open on the choice.
    o.onCancel = [route, c] {
        if (!c) return;
        // The host and the route holder are passed as arguments instead of captured. A coroutine
        // keeps its parameters in its own frame, while captures belong to the lambda object, which
        // is gone once this statement ends, possibly with the save still waiting.
        [](GridHostRef host, std::shared_ptr<int> dialog) -> QCoro::Task<> {
            const gridwork::Outcome saved = co_await host->gridWork().fetchConnectionEditYearEnjoyInfo();  // unguarded: the save's own outcome closes its dialog
            if (saved.taken) popYearEnjoy(*dialog);
        }(c, route);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
}

// Without a host the body is still built, with an empty month and figure fields that have no
// controller.
QWidget* YearEnjoyDialogs::billBody(GridConnectionHost* controller, qreal fieldWidth, GridForm form) {
    GridHostRef c = controller;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("billDialogBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    auto* dateRow = new QHBoxLayout;
    auto* dateColumn = new QVBoxLayout;
    auto* caption = new KitLabel(QStringLiteral("Bill Date"));
    regular5.copyWith(KitColor::darkText).applyTo(caption);
    dateColumn->addWidget(caption);
    auto* month = new KitLabel;
    month->setObjectName(QStringLiteral("billDialogMonth"));
    headingSemi3.copyWith(KitColor::darkText).applyTo(month);
    dateColumn->addWidget(month);
    dateRow->addLayout(dateColumn, 1);
    auto* calendar = new QToolButton;
    calendar->setObjectName(QStringLiteral("billDialogCalendar"));
    calendar->setAutoRaise(true);
    calendar->setCursor(Qt::PointingHandCursor);
    calendar->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_calendar.svg"), 24, std::nullopt, 2.0)));
    calendar->setIconSize(QSize(24, 24));
    QObject::connect(calendar, &QToolButton::clicked, body, [c] {
        if (c) showMonthPicker(c);
    });
    dateRow->addWidget(calendar);
    v->addLayout(dateRow);
    if (c) {
        // Run once for the first text, then again on each change of the date. The month picker
        // writes to the same date, so a pick shows here while this dialog is still open.
        const auto show = [month, c] {
            if (c) month->setText(crmgrid::monthYear(c->gridYearly().dateFormat()));
        };
        show();
        c->gridYearly().dateFormat.listen(month, show);
    }
    auto* lwbp = figureField(c ? c->gridYearly().lwbp.current() : nullptr, QStringLiteral("LWBP"), fieldWidth,
                             "billLwbpField", form);
    auto* wbp = figureField(c ? c->gridYearly().wbp.current() : nullptr, QStringLiteral("WBP"), fieldWidth,
                            "billWbpField", form);
    // With units each figure has a row of its own, one below the other; without them the two
    // fields share a row.
    if (form.billUnits) {
        v->addWidget(figureWithUnit(lwbp));
        v->addWidget(figureWithUnit(wbp));
        return body;
    }
    auto* fields = new QHBoxLayout;
    fields->setSpacing(16);
    fields->addWidget(lwbp);
    fields->addWidget(wbp);
    v->addLayout(fields);
    return body;
}

// Returns the dialog's route number, or 0 when there is no host and nothing was opened.
int YearEnjoyDialogs::showAddBill(GridConnectionHost* controller, GridForm form) {
    // The job's form is one for adding and editing: its dialogs are one width.
    return showBillDialog(controller, QStringLiteral("Add Energy Bill Data"), form.billUnits ? 300 : 200, form,
                          [](GridHostRef c) { c->gridWork().fetchConnectionAddBill(); });
}

// The id and the form are taken by value because the coroutine uses them after it may have been
// suspended, when a caller's own copies could be gone.
QCoro::Task<> YearEnjoyDialogs::editBill(GridHostRef c, QString billId, GridForm form) {
    if (!c) co_return;
    // The dialog opens only on the page the bill was asked on; the work drops a late bill.
    const qb::RecordTicket life = c->gridYearly().ticket();
    // Waiting here lets the bill's data load before the dialog body reads the state. A false
    // result opens no dialog.
    const bool loaded = co_await c->gridWork().openBillEdit(billId);
    if (!c || !life.lives()) co_return;
    if (!loaded) co_return;
    showBillDialog(c, QStringLiteral("Edit Energy Bill Data"), 300, form,
                   [](GridHostRef cc) { cc->gridWork().fetchConnectionEditBill(); });
}

// The month serves only the question, as in "Are you sure want to delete Bill Date : March 2024
// ?"; the bill to delete is found by its id. Returns 0 without a host.
int YearEnjoyDialogs::showDeleteBill(GridConnectionHost* controller, const QString& billId, const QString& month) {
    GridHostRef c = controller;
    if (!c) return 0;
    return gridparts::deleteAlert(QStringLiteral("Are you sure want to delete Bill Date : ") + month + QStringLiteral(" ?"),
                                  [c, billId] {
                                      if (c) c->gridWork().fetchConnectionDeleteBill(billId);
                                  });
}

// Each pick reaches the page's date as it is made, through PickedMonth, so the "Save" button here
// has nothing left to store and just closes the picker.
int YearEnjoyDialogs::showMonthPicker(GridConnectionHost* controller) {
    GridHostRef c = controller;
    if (!c) return 0;
    auto route = std::make_shared<int>(0);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("monthPickerBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    auto* month = new PickedMonth(c);
    auto* picker = new DateVeltaro({.isCalender = &c->gridYearly().isCalender, .dateFormat = &month->date});
    // The picker holds a pointer to this object's date, so the two must live together. As a child
    // it is deleted by the picker's QObject base, after the picker's own destructor has run.
    month->setParent(picker);
    picker->setObjectName(QStringLiteral("billMonthPicker"));
    picker->setMinimumSize(320, 300);
    v->addWidget(picker);
    DialogVeltaro::Options o;
    o.column = body;
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route] { popYearEnjoy(*route); };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}
