#pragma once
// The "List Project" page of the settings: the monitoring-site records in one unpaged table, the
// add and edit dialogs over one site form, and the start-day dialog.
#include <QPointer>
#include <QStringList>
#include <QWidget>

class CheckDataTable;
struct CheckColumn;
class SettingadminController;
namespace systemdata::site_list {
struct SettingListSystemDataResponse;
}

class ListProjectSystemDataView : public QWidget {
    Q_OBJECT
public:
    explicit ListProjectSystemDataView(SettingadminController* controller, QWidget* parent = nullptr);

    // A record's cells as the table shows them, before the Action column; an absent value is
    // the empty text.
    static QStringList cellsOf(const systemdata::site_list::SettingListSystemDataResponse& row);
    // The table's columns, the Action column last.
    static QList<CheckColumn> columns();
    CheckDataTable* table() const { return table_; }

    // "Add Value" and a row's "Edit": the site dialog; "Save" sends the form. The route's id.
    static int openAdd(QPointer<SettingadminController> c);
    static int openEdit(QPointer<SettingadminController> c, int row);
    // The site form's date button: the "Selected Date" dialog.
    static int openDate(QPointer<SettingadminController> c);

private:
    void showRows();
    QPointer<SettingadminController> controller_;
    CheckDataTable* table_ = nullptr;
};

// The body of both site dialogs; "Project ID", "Project Name" and "Name Database" are read-only
// while editing. The date button follows `siteStartDateLabel`.
class SiteSystemDataForm : public QWidget {
    Q_OBJECT
public:
    SiteSystemDataForm(SettingadminController* controller, bool editing, QWidget* parent = nullptr);

private:
    QPointer<SettingadminController> controller_;
};
