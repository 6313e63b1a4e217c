#pragma once
// The list page and the form page of a settings reference table, driven by a description of the
// table: its texts and the controller's fields and operations it works on. The five
// name-and-description tables are five descriptions.
#include "datalayers/models/global/paged_list.h"
#include "infrastructure/component/atom/datatable/check_table_model.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CheckDataTable;
class DropdownVeltaro;
class QHBoxLayout;
class QVBoxLayout;
class SettingadminController;
class TextFieldHolder;

namespace settingpages {

// One row as the pages show it; `name` is also the row's line in the delete dialog.
struct NameDescRow {
    QString id;
    QString name;
    QString desc;
};

struct TableDesc {
    QString key;  // object-name stem ("customerGroup")
    // List page.
    QString title;
    QString addLabel;
    QString nameColumn;
    qreal nameFlex = 1;  // medium 1, large 1.5
    QString deleteHeading;
    // Form page.
    QString addTitle;
    QString editTitle;
    QString trailName;
    QString trailAdd;   // " / Add Value"
    QString trailEdit;  // " / Edit Value"
    QString nameLabel;
    QString nameHint;
    QString descHint;
    // The controller's fields and operations.
    std::function<TextFieldHolder&(SettingadminController&)> search, name, desc;
    std::function<qb::Rx<int>&(SettingadminController&)> page;
    std::function<qb::Rx<QString>&(SettingadminController&)> selectedId;
    std::function<const qb::Rx<PageMeta>&(SettingadminController&)> meta;
    std::function<QList<NameDescRow>(SettingadminController&)> rows;
    // The rows' observable, for redraws.
    std::function<qb::RxSignal*(SettingadminController&)> rowsChanged;
    std::function<QCoro::Task<>(SettingadminController&)> load;
    std::function<QCoro::Task<bool>(SettingadminController&)> add, edit;
    std::function<QCoro::Task<bool>(SettingadminController&, QString)> remove;

    // Tables of other figures set these; left unset, the name-and-description forms apply.
    QList<CheckColumn> columns;  // before the Action column
    qreal actionFlex = 0.5;
    int actionWidth = 0;  // a fixed width instead of the share
    int rowHeight = 52;
    int addWidth = 150;  // 0: as wide as its text
    // Rows that cannot be edited: their menu offers "Delete" alone.
    bool rowsEditable = true;
    // The image-cache group of the table's picture cells.
    QString pictureGroup;
    std::function<QList<QStringList>(SettingadminController&)> cells;
    std::function<void(SettingadminController&)> onAdd;
    // Edit of a row: fills the form and opens it (a table may load the row first).
    std::function<void(SettingadminController&, const NameDescRow&)> onEdit;
    // The form card fills the height under the header (its fields scroll).
    bool fillHeight = false;
    // The form's fields, above the buttons.
    std::function<void(QVBoxLayout*, SettingadminController*, QWidget* page)> fields;
    // The name-and-description fields wrap long text onto further lines.
    bool wrapFields = false;

    // Lists with their own loading states: placeholder bars instead of the table while this flag
    // is set (a load or a delete), and a ring in the card while a form's save runs.
    std::function<qb::Rx<bool>&(SettingadminController&)> listLoading;
    bool pagesOnlyWithRows = false;
    PageBar::BoxSize pageBox;
    int pageLabelSize = 0;     // regular labels of this size instead of the semibold ones
    int pagePreviousIcon = 0;  // the "previous" arrow this wide instead of the box's icon size
};

// A figure sent as text, grouped with "." and without decimals; "-" when missing or not a number.
QString settingFigure(const std::optional<QString>& value);

// The head of a settings list page: its title, then the search box and the dark add button
// spread over the width. Every settings page with a table starts with it.
struct ListHead {
    QString key;  // object-name stem: key + "Title", "Search", "Add"
    QString title;
    TextFieldHolder* search = nullptr;
    std::function<void()> onSearch;  // none: the search button does nothing
    QString addLabel;
    int addWidth = 150;  // 0: as wide as its text
    std::function<void()> onAdd;
};
void addListHead(QVBoxLayout* column, const ListHead& head);
// The table in the list pages' white card.
QWidget* tableCard(CheckDataTable* table, const QString& key);

// The description of entry `menuIndex` (2, 5, 6, 7 or 8), or null.
const TableDesc* nameDescTable(int menuIndex);
// The description of any entry built on these pages (also 0 and 1), or null.
const TableDesc* settingTable(int menuIndex);

class SettingListPage : public QWidget {
    Q_OBJECT
public:
    SettingListPage(SettingadminController* controller, const TableDesc& desc, QWidget* parent = nullptr);
    CheckDataTable* table() const { return table_; }
    // What "Edit" and "Delete" of row `row` do (the delete asks first).
    void editRow(int row);
    int deleteRow(int row);

private:
    void showRows();
    void showPages();
    void showState();
    QPointer<SettingadminController> controller_;
    const TableDesc& desc_;
    CheckDataTable* table_ = nullptr;
    QWidget* tableCard_ = nullptr;
    QWidget* placeholders_ = nullptr;
    QWidget* ringCard_ = nullptr;
    QHBoxLayout* pagerRow_ = nullptr;
    QPointer<QWidget> pageBar_;
};

class SettingFormPage : public QWidget {
    Q_OBJECT
public:
    SettingFormPage(SettingadminController* controller, const TableDesc& desc, QWidget* parent = nullptr);
    // The name and description fields of `desc`.
    static void addNameDescFields(QVBoxLayout* fields, SettingadminController* controller, const TableDesc& desc);
    static QWidget* nameField(SettingadminController* controller, const TableDesc& desc);
    static QWidget* descField(SettingadminController* controller, const TableDesc& desc);

private:
    void redraw();
    QPointer<SettingadminController> controller_;
    const TableDesc& desc_;
    QWidget* title_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QWidget* heading_ = nullptr;
};


// Puts `body` (a layout holding the form's fields) into a scroll area named `name` that fills the
// card (with `fillHeight`), the fields clear of the scroll bar.
void addScrollingFields(QVBoxLayout* fields, QLayout* body, const QString& name);

// Names the dropdown's entries `stem` + their index, for lookups.
void nameDropdownEntries(DropdownVeltaro* dropdown, const QString& stem);

// Save or Update of the form: `isLoading` while it runs; the list only after a success, unless
// the user has left the form meanwhile.
QCoro::Task<> saveForm(QPointer<SettingadminController> c, const TableDesc* desc);

}  // namespace settingpages
