/*
 * Builds the project pane: a heading, the last update time, two buttons and a list of rows filled
 * from the controller's project list. The controller holds the data: listeners on its project list
 * and update time rebuild the rows, and clicks go back to it as calls. Exporting runs through two
 * dialogs, one for the projects and, opened from its date button, one for the date. Each dialog
 * keeps its route id in a member, where 0 means closed, and that id both blocks a second opening
 * and tells the navigator what to pop.
 */
#include "infrastructure/component/molekul/systemdata/system_data_detail_list.h"

#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/date/calendar_picker.h"
#include "infrastructure/component/atom/date/date_picker_controller.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/extentions/string_extension.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/systemdata/date_system_data.h"
#include "infrastructure/component/molekul/systemdata/systemdata_rows.h"
#include "platform/navigator.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr TextStyle kPaneButtonText{13, QFont::DemiBold};

// Used when the export dialog is built and again after a date is saved, so the button follows one
// rule both times: the controller's label, or a fixed text while that label is empty.
QString exportDateCaption(const SystemdataController& c) {
    return c.exportDateLabel().isEmpty() ? QStringLiteral("Selected Date") : c.exportDateLabel();
}

}  // namespace

SystemDataDetailList::SystemDataDetailList(SystemdataController* controller, QWidget* parent)
    : QWidget(parent), c_(controller) {
    setObjectName(QStringLiteral("SystemDataDetailList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* title = new KitLabel(QStringLiteral("Projects"));
    title->setObjectName(QStringLiteral("systemDataProjectsTitle"));
    headingSemi3.copyWith(KitColor::darkText).applyTo(title);
    column->addWidget(title);
    lastUpdate_ = new KitLabel;
    lastUpdate_->setObjectName(QStringLiteral("systemDataLastUpdate"));
    regular5.copyWith(KitColor::grey).applyTo(lastUpdate_);
    column->addWidget(lastUpdate_);

    // The refresh handler holds this guarded copy instead of the pane, and reads the company at
    // the moment of the press, not when the button is built.
    QPointer<SystemdataController> c = c_;
    auto* tools = new QHBoxLayout;
    auto* refresh = new OutlinedVeltaroButton({.text = QStringLiteral("Refresh"),
                                               .textStyle = kPaneButtonText,
                                               .borderColor = KitColor::brandRed,
                                               .onPressed =
                                                   [c] {
                                                       if (c) c->fetchPRList(c->reference.companyPR());
                                                   },
                                               .shape = 8,
                                               .height = 34});
    refresh->setObjectName(QStringLiteral("systemDataRefresh"));
    tools->addWidget(refresh);
    auto* exportButton = new OutlinedVeltaroButton({.text = QStringLiteral("Export Excel"),
                                                    .textStyle = kPaneButtonText,
                                                    .borderColor = KitColor::brandRed,
                                                    .onPressed = [this] { openExportDialog(); },
                                                    .shape = 8,
                                                    .height = 34,
                                                    .icon = QStringLiteral("assets/icons/ic_print.svg"),
                                                    .iconWidth = 16});
    exportButton->setObjectName(QStringLiteral("systemDataExport"));
    tools->addWidget(exportButton);
    column->addLayout(tools);

    list_ = new QListView;
    list_->setObjectName(QStringLiteral("systemDataProjectList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    // Lets the view measure one row and reuse the size for the rest, which holds only as long as
    // the delegate gives all rows the same height.
    list_->setUniformItemSizes(true);
    model_ = new SystemdataRowModel(list_);
    list_->setModel(model_);
    list_->setItemDelegate(new SystemdataRowDelegate({3, 1.4, 1}, model_, {}, list_));
    column->addWidget(list_, 1);
    // The row number alone identifies the project. This works because showRows adds one row per
    // entry of listPR, in the same order; sorting or filtering the rows there would open the wrong
    // project.
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (c_) c_->openProjectReference(index.row());
    });
    // Without a controller the pane stays an empty shell. The return must come before the code
    // below, because showRows reads the controller without a check of its own.
    if (!controller) return;
    controller->reference.listPR.listen(this, [this] { showRows(); });
    controller->reference.lastUpdatePR.listen(this, [this] { showRows(); });
    // Shows what the controller already holds, without waiting for the next change.
    showRows();
}

// Rebuilds all rows and the update time from the controller, whichever of the two changed.
void SystemDataDetailList::showRows() {
    QList<SystemdataRow> rows;
    for (const auto& r : c_->reference.listPR()) {
        // A capacity of "5.5" becomes "5.5 kWp"; a missing one becomes a dash with no unit.
        const QString capacity = r.capacity ? *r.capacity + QStringLiteral(" kWp") : QStringLiteral("-");
        // Missing names and ids become empty texts, so the three columns stay aligned, and a
        // missing online state counts as 0.
        rows.append({{r.displayName.value_or(QString()), r.projectId.value_or(QString()), capacity},
                     r.online ? int(*r.online) : 0});
    }
    model_->setRows(std::move(rows));
    // An empty time clears the line, so the prefix never stands alone.
    lastUpdate_->setText(c_->reference.lastUpdatePR().isEmpty() ? QString() : QStringLiteral("Last update ") + c_->reference.lastUpdatePR());
}

void SystemDataDetailList::openExportDialog() {
    // A non-zero route id means the dialog is already open, so a second press does nothing.
    if (!c_ || exportRoute_) return;
    // The controller is told first, because the project list and the date caption are read from it
    // afterwards.
    c_->openExportDialog();
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("exportDialog"));
    auto* v = new QVBoxLayout(column);
    v->setSpacing(8);
    QPointer<SystemdataController> c = c_;
    // A copy of the list as it is now: a refresh while the dialog is open changes the pane's rows
    // but not these boxes.
    const auto projects = c_->reference.listPR();
    for (int i = 0; i < projects.size(); ++i) {
        const QString name = projects[i].projectName.value_or(QString());
        // Qt reads "&" in a check box text as a shortcut mark, so the name is escaped to show as
        // written. The box shows the display name and falls back to the project name.
        auto* tick = new QCheckBox(StringExtension::escapeMnemonic(projects[i].displayName.value_or(name)), column);
        tick->setObjectName(QStringLiteral("exportSite%1").arg(i));
        // Ticking and unticking send the same call, with the project name and not the displayed
        // text. The box passes no state along, so the controller has to keep track of what is
        // chosen.
        connect(tick, &QCheckBox::toggled, column, [c, name] {
            if (c) c->toggleExportSite(name);
        });
        v->addWidget(tick);
    }
    auto* date = new QPushButton(exportDateCaption(*c_), column);
    date->setObjectName(QStringLiteral("exportDateButton"));
    date->setMinimumHeight(40);
    date->setCursor(Qt::PointingHandCursor);
    v->addWidget(date);
    QPointer<QPushButton> dateGuard(date);
    connect(date, &QPushButton::clicked, column, [this, dateGuard] { openExportDatePicker(dateGuard); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = DateSystemData::textButton(QStringLiteral("Cancel"), QStringLiteral("exportCancel"), column);
    auto* print = DateSystemData::textButton(QStringLiteral("Print"), QStringLiteral("exportPrint"), column);
    buttons->addWidget(cancel);
    buttons->addWidget(print);
    v->addLayout(buttons);
    QPointer<SystemDataDetailList> self(this);
    // Shared by both buttons. It pops by the stored id, and does nothing once the pane is gone or
    // the id is back at 0.
    const auto close = [self] {
        if (self && self->exportRoute_) qb::Navigator::instance().popRoute(self->exportRoute_);
    };
    connect(cancel, &QPushButton::clicked, column, close);
    // The dialog is closed before the print list is requested. The controller has its own guard
    // here, so the request does not depend on the pane.
    connect(print, &QPushButton::clicked, column, [c, close] {
        close();
        if (c) c->fetchPrintList();
    });
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Export Excel System Data");
    o.column = column;
    o.hide = false;
    // The id is kept for the close handler; the callback sets it back to 0, which lets the dialog
    // be opened again.
    exportRoute_ = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o, [self] {
        if (self) self->exportRoute_ = 0;
    });
}

// Lets the user choose a day or month type and a date, and writes both to the controller only on
// "Save". The button passed in gets the new caption.
void SystemDataDetailList::openExportDatePicker(QWidget* dateButton) {
    if (!c_ || pickerRoute_) return;
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("exportDatePicker"));
    auto* v = new QVBoxLayout(column);
    auto* toggle = new QHBoxLayout;
    auto* daily = new QPushButton(QStringLiteral("Daily"), column);
    auto* monthly = new QPushButton(QStringLiteral("Monthly"), column);
    daily->setObjectName(QStringLiteral("exportDaily"));
    monthly->setObjectName(QStringLiteral("exportMonthly"));
    toggle->addWidget(daily);
    toggle->addWidget(monthly);
    v->addLayout(toggle);
    // The pick lives in the dialog until "Save".
    auto* picking = new DatePickerController(column);
    // The stored date counts only if it parses as year, month and day: "2024-03-05" opens on 5
    // March 2024, while "2024-03" or an empty text opens on today.
    const QDate shown = QDate::fromString(c_->dateFormat(), QStringLiteral("yyyy-MM-dd"));
    picking->setDisplayDate(shown.isValid() ? shown : c_->today());
    picking->setSelectedDate(shown.isValid() ? shown : c_->today());
    // Shared, because the lambdas below each hold their own copy of what they capture. With a
    // plain int, a click on "Monthly" would not reach paint or "Save". 0 is daily and 1 is
    // monthly.
    auto type = std::make_shared<int>(c_->exportType());
    CalendarPicker::Options po;
    po.controller = picking;
    po.maxDate = c_->today();
    po.boxWidth = 300;
    auto* picker = new CalendarPicker(po, column);
    picker->setObjectName(QStringLiteral("exportCalendar"));
    v->addWidget(picker, 0, Qt::AlignHCenter);
    // Brings the two buttons and the calendar in line with the type: 1 switches to the year view,
    // anything else to the month view.
    const auto paint = [daily, monthly, picking, type] {
        DateSystemData::styleTypeButton(daily, *type == 0);
        DateSystemData::styleTypeButton(monthly, *type == 1);
        picking->setView(*type == 1 ? DatePickerController::View::Year : DatePickerController::View::Month);
    };
    // Run once before any click, so the picker opens with the type the controller already has.
    paint();
    connect(daily, &QPushButton::clicked, column, [type, paint] {
        *type = 0;
        paint();
    });
    connect(monthly, &QPushButton::clicked, column, [type, paint] {
        *type = 1;
        paint();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = DateSystemData::textButton(QStringLiteral("Cancel"), QStringLiteral("exportPickerCancel"), column);
    auto* save = DateSystemData::textButton(QStringLiteral("Save"), QStringLiteral("exportPickerSave"), column);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    v->addLayout(buttons);
    QPointer<SystemDataDetailList> self(this);
    // The button belongs to the other dialog and can be deleted independently of this one, so it
    // is held by a guarded pointer.
    QPointer<QWidget> dateGuard(dateButton);
    const auto close = [self] {
        if (self && self->pickerRoute_) qb::Navigator::instance().popRoute(self->pickerRoute_);
    };
    connect(cancel, &QPushButton::clicked, column, close);
    // The date is stored first, since the caption is then read back from the controller. With no
    // valid selection today is stored, and the dialog closes in either case.
    connect(save, &QPushButton::clicked, column, [self, dateGuard, picking, type, close] {
        if (self && self->c_) {
            const QDate day = picking->selectedDate().isValid() ? picking->selectedDate() : self->c_->today();
            self->c_->pickExportDate(*type, day);
            if (auto* b = qobject_cast<QPushButton*>(dateGuard.data())) b->setText(exportDateCaption(*self->c_));
        }
        close();
    });
    DialogVeltaro::Options o;
    o.column = column;
    o.hide = false;
    o.barrierDismissible = false;
    pickerRoute_ = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o, [self] {
        if (self) self->pickerRoute_ = 0;
    });
}
