/*
 * Draws the list and form pages of the settings menu from TableDesc descriptors, so that a new
 * table needs a description rather than a new page. settingTable picks the descriptor for a menu
 * index; the list page reads rows, page links and busy flags through its callbacks and redraws
 * when the controller signals a change. Add and Edit prepare the controller's holders, then set
 * subIndex to 1 for the form, and Cancel or a successful save sets it back to 0. Saving runs as a
 * coroutine that checks, once the call returns, whether the controller and the opened row are
 * still current.
 */
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/loading/circular_progress.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/product/view/product_delete_dialog.h"
#include "infrastructure/component/molekul/settingadmin/view/bankaccount/bank_account_pages.h"
#include "infrastructure/component/molekul/settingadmin/view/billing/billing_setting_pages.h"
#include "infrastructure/component/molekul/settingadmin/view/commissionfee/commission_fee_pages.h"
#include "infrastructure/component/molekul/settingadmin/view/contacttype/contact_type_pages.h"
#include "infrastructure/component/molekul/settingadmin/view/flexyleaserate/flexilease_rate_pages.h"
#include "infrastructure/component/molekul/settingadmin/view/ratepln/rate_pln_pages.h"
#include "infrastructure/component/molekul/product/view/product_form_parts.h"
#include "infrastructure/component/organism/global/pop_up_setting_delete.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace settingpages {

namespace {

using C = SettingadminController;

// Shared by the buttons and by addButtonWidth, so the width is measured in the font the button is
// drawn with.
constexpr TextStyle kSettingButtonText{14, QFont::DemiBold};

// Two overloads let the describe template read rows whose members are optional strings or JSON
// values alike; a missing value becomes empty text in both.
QString pageText(const std::optional<QString>& v) { return v.value_or(QString()); }
QString pageText(const qb::Any& v) {
    // Strings are taken out directly because dump would keep their JSON quotes. Other values use
    // dump, so a numeric id 12 becomes "12".
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    return v.is_null() ? QString() : QString::fromStdString(v.dump());
}

// Filled by position in nameDescTables. Nearly all members are const char*, so a member inserted
// or moved here shifts the texts without a compile error; change both places together.
struct PageTexts {
    const char* key;
    const char* title;
    const char* addLabel;
    const char* nameColumn;
    qreal nameFlex;
    const char* deleteHeading;
    const char* addTitle;
    const char* editTitle;
    const char* trailName;
    const char* trailAdd;
    const char* trailEdit;
    const char* nameLabel;
    const char* nameHint;
    const char* descHint;
};

template <class Row>
TableDesc describe(const PageTexts& t, TextFieldHolder C::*search, TextFieldHolder C::*name, TextFieldHolder C::*desc,
                   qb::Rx<int> C::*page, qb::Rx<QString> C::*id, qb::Rx<PageMeta> C::*meta, qb::RxList<Row> C::*rows,
                   QCoro::Task<> (C::*load)(), QCoro::Task<bool> (C::*add)(), QCoro::Task<bool> (C::*edit)(),
                   QCoro::Task<bool> (C::*remove)(QString)) {
    // Row is deduced from the list member. The callbacks capture pointers to members, not a
    // controller, so one descriptor works with whichever controller a page passes in.
    TableDesc d;
    // The key is the stem of the object names, such as skillsTable or skillsSave, and is not shown
    // to the user.
    d.key = QString::fromLatin1(t.key);
    d.title = QString::fromUtf8(t.title);
    d.addLabel = QString::fromUtf8(t.addLabel);
    d.nameColumn = QString::fromUtf8(t.nameColumn);
    d.nameFlex = t.nameFlex;
    d.deleteHeading = QString::fromUtf8(t.deleteHeading);
    d.addTitle = QString::fromUtf8(t.addTitle);
    d.editTitle = QString::fromUtf8(t.editTitle);
    d.trailName = QString::fromUtf8(t.trailName);
    d.trailAdd = QString::fromUtf8(t.trailAdd);
    d.trailEdit = QString::fromUtf8(t.trailEdit);
    d.nameLabel = QString::fromUtf8(t.nameLabel);
    d.nameHint = QString::fromUtf8(t.nameHint);
    d.descHint = QString::fromUtf8(t.descHint);
    d.search = [search](C& c) -> TextFieldHolder& { return c.*search; };
    d.name = [name](C& c) -> TextFieldHolder& { return c.*name; };
    d.desc = [desc](C& c) -> TextFieldHolder& { return c.*desc; };
    d.page = [page](C& c) -> qb::Rx<int>& { return c.*page; };
    d.selectedId = [id](C& c) -> qb::Rx<QString>& { return c.*id; };
    d.meta = [meta](C& c) -> const qb::Rx<PageMeta>& { return c.*meta; };
    d.rows = [rows](C& c) {
        QList<NameDescRow> out;
        // With cells left unset, the list page builds its name and description columns from these
        // rows, and the same rows serve edit and delete.
        for (const Row& r : (c.*rows)()) out.append({pageText(r.id), pageText(r.name), pageText(r.desc)});
        return out;
    };
    d.rowsChanged = [rows](C& c) { return (c.*rows).signal(); };
    d.load = [load](C& c) { return (c.*load)(); };
    // add and edit give a task whose bool tells saveForm whether to return to the list.
    d.add = [add](C& c) { return (c.*add)(); };
    d.edit = [edit](C& c) { return (c.*edit)(); };
    d.remove = [remove](C& c, QString rowId) { return (c.*remove)(std::move(rowId)); };
    return d;
}

const QList<QPair<int, TableDesc>>& nameDescTables() {
    // The first number of a pair is the menu index; the order of the pairs does not matter, since
    // the lookup compares that number. The list is const and static, so pointers to its
    // descriptors stay valid.
    static const QList<QPair<int, TableDesc>> tables{
        {5, describe({"customerGroup", "Customer Group", "Add Value", "Name", 1, "Delete Customer Group", "Add Value",
                      "Edit Value", "Customer Group", " / Add Value", " / Edit Value", "Customer Name", "e.g veltaro",
                      "e.g Customer Name. Description"},
                     &C::searchCostumerGroup, &C::costumerGroupName, &C::costumerGroupDesc, &C::pageCostumerGroup,
                     &C::idCostumerGroup, &C::metaCostumerGroup, &C::listCostumerGroup, &C::fetchListCostumerGroup,
                     &C::fetchAddCostumerGroup, &C::fetchEditCostumerGroup, &C::fetchDeleteCostumerGroup)},
        {6, describe({"leadCategory", "Lead Category", "Add Value", "Name", 1, "Delete Lead Category", "Add Value",
                      "Edit Value", "Lead Category", " / Add Value", " / Edit Value", "Lead Category", "e.g Enterprise",
                      "e.g Description"},
                     &C::searchLeadCategory, &C::leadCategoryName, &C::leadCategoryDesc, &C::pageLeadCategory,
                     &C::idLeadCategory, &C::metaLeadCategory, &C::listLeadCategory, &C::fetchListLeadCategory,
                     &C::fetchAddLeadCategory, &C::fetchEditLeadCategory, &C::fetchDeleteLeadCategory)},
        {7, describe({"leadType", "Lead Type", "Add Value", "Name", 1, "Delete Lead Type", "Add Value", "Edit Value",
                      "Lead Type", " / Add Value", " / Edit Value", "Lead Type", "e.g Small residential",
                      "e.g Description"},
                     &C::searchLeadType, &C::leadTypeName, &C::leadTypeDesc, &C::pageLeadType, &C::idLeadType,
                     &C::metaLeadType, &C::listLeadType, &C::fetchListLeadType, &C::fetchAddLeadType,
                     &C::fetchEditLeadType, &C::fetchDeleteLeadType)},
        {8, describe({"systemType", "System Type", "Add Value", "Name", 1, "Delete System Type", "Add Value",
                      "Edit Value", "System Type", " / Add Value", " / Edit Value", "System Type", "e.g On Grid",
                      "e.g Description"},
                     &C::searchSystemType, &C::systemTypeName, &C::systemTypeDesc, &C::pageSystemType,
                     &C::idSystemType, &C::metaSystemType, &C::listSystemType, &C::fetchListSystemType,
                     &C::fetchAddSystemType, &C::fetchEditSystemType, &C::fetchDeleteSystemType)},
        {2, describe({"skills", "Skills", "Add Skill", "Skill", 1.5, "Delete Skill", "Add Skill", "Edit Skill",
                      "Skills", " / Add Skill", " / Edit Skill", "Skill", "e.g Python", "e.g Skill Description"},
                     &C::searchController, &C::skillName, &C::skillDesc, &C::pageSkills, &C::idSkills, &C::metaSkills,
                     &C::listSkills, &C::fetchListSkills, &C::fetchAddSkills, &C::fetchEditSkills,
                     &C::fetchDeleteSkills)},
    };
    return tables;
}

// Ten full-width bars from the top, cut off at the bottom: a stand-in that never scrolls and never
// asks for more height than the page has.
class SettingPlaceholderBars : public QWidget {
public:
    SettingPlaceholderBars() {
        setObjectName(QStringLiteral("settingPlaceholders"));
        // The ignored vertical hint keeps the bars from forcing the page taller; the layout's
        // stretch alone decides the height.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        for (int i = 0; i < 10; ++i) bars_.append(new ShimmerRowPlaceholder(95, this));
    }

protected:
    // The bars are placed by hand, without a layout, so that they keep their height instead of
    // being squeezed. With bars 95 high they start at 0, 95, 190 and so on, and what passes the
    // bottom edge is clipped.
    void resizeEvent(QResizeEvent*) override {
        int y = 0;
        for (QWidget* bar : bars_) {
            bar->setGeometry(0, y, width(), bar->height());
            y += bar->height();
        }
    }

private:
    QList<QWidget*> bars_;
};

// The add button as wide as its text, its icon and its paddings.
int addButtonWidth(const QString& text) {
    // Icon 20, gap 8 and a padding of 20 on both sides add 68, so a text 100 wide gives 168. The
    // icon part has to match the iconWidth in addListHead.
    return QFontMetrics(kSettingButtonText.font()).horizontalAdvance(text) + 20 + 8 + 2 * 20;
}

QLabel* pageTitle(const QString& text, const QString& name) {
    auto* label = new KitLabel(text);
    label->setObjectName(name);
    headingB1.copyWith(KitColor::darkText).applyTo(label);
    return label;
}

}  // namespace

// The search holder may be null, which leaves the field unbound. The stretch between the two keeps
// the search at the left and the add button at the right.
void addListHead(QVBoxLayout* column, const ListHead& head) {
    column->addWidget(pageTitle(head.title, head.key + QStringLiteral("Title")));
    auto* tools = new QHBoxLayout;
    auto* search = new InputVeltaroSufix({.controller = head.search ? head.search->current() : nullptr,
                                          .hint = QStringLiteral("Search"),
                                          .height = 48,
                                          .width = 300,
                                          .onSearch = head.onSearch});
    search->setObjectName(head.key + QStringLiteral("Search"));
    tools->addWidget(search);
    tools->addStretch();
    // A positive addWidth is used as it stands, for example 220 for the flexilease rates; zero or
    // less has the width measured from the label.
    auto* add = new ElevatedVeltaroButton({.text = head.addLabel,
                                           .textStyle = kSettingButtonText,
                                           .textColor = KitColor::white,
                                           .backgroundColor = KitColor::darkText,
                                           .onPressed = head.onAdd,
                                           .shape = 10,
                                           .width = qreal(head.addWidth > 0 ? head.addWidth : addButtonWidth(head.addLabel)),
                                           .height = 48,
                                           .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                           .iconWidth = 20,
                                           .iconColor = KitColor::white});
    add->setObjectName(head.key + QStringLiteral("Add"));
    tools->addWidget(add);
    column->addLayout(tools);
}

// Table and card get names from the same key. The caller places the card in its layout, not the
// table.
QWidget* tableCard(CheckDataTable* table, const QString& key) {
    table->setObjectName(key + QStringLiteral("Table"));
    auto* card = new CardVeltaro({.child = table});
    card->setObjectName(key + QStringLiteral("TableCard"));
    return card;
}

// Returns null for an index without a name-and-description table.
const TableDesc* nameDescTable(int menuIndex) {
    for (const auto& [index, desc] : nameDescTables())
        if (index == menuIndex) return &desc;
    return nullptr;
}

// Absent values and values that group to nothing both show as a dash, so a figure column has no
// blank cells.
QString settingFigure(const std::optional<QString>& value) {
    const QString shown = crmnumber::grouped(value);
    return shown.isEmpty() ? QStringLiteral("-") : shown;
}

const TableDesc* settingTable(int menuIndex) {
    // Tables with their own columns or form are matched first, the rest by the generic list. An
    // index found in neither, such as 9, gives null, so the result needs a check before use.
    if (menuIndex == 0) return &commissionFeeTable();
    if (menuIndex == 1) return &flexileaseRateTable();
    if (menuIndex == 3) return &ratePlnTable();
    if (menuIndex == 4) return &contactTypeTable();
    if (menuIndex == 11) return &billingItemTable();
    if (menuIndex == 12) return &billingCategoryTable();
    if (menuIndex == 13) return &bankAccountTable();
    return nameDescTable(menuIndex);
}

// ---- List page ----

SettingListPage::SettingListPage(SettingadminController* controller, const TableDesc& desc, QWidget* parent)
    : QWidget(parent), controller_(controller), desc_(desc) {
    // A null controller is allowed: head, table and empty pager row are built, and the constructor
    // returns before it reads or watches data.
    setObjectName(desc.key + QStringLiteral("ListPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // The button callbacks hold a guarded controller pointer, so they do nothing once the
    // controller is gone.
    QPointer<SettingadminController> c = controller_;
    const TableDesc* d = &desc_;
    addListHead(column, {.key = desc.key,
                         .title = desc.title,
                         .search = controller ? &desc.search(*controller) : nullptr,
                         .addLabel = desc.addLabel,
                         .addWidth = desc.addWidth,
                         .onAdd =
                             [c, d] {
                                 if (!c) return;
                                 // "Add": a new row, emptied.
                                 c->editedRow.open();
                                 // A table with its own fields empties them in onAdd; the others
                                 // have just name and description, which are renewed here. A
                                 // descriptor without onAdd must therefore provide both accessors.
                                 if (d->onAdd) {
                                     d->onAdd(*c);
                                 } else {
                                     d->name(*c).renew();
                                     d->desc(*c).renew();
                                 }
                                 // Cleared before the form is switched to, since a value left from
                                 // an earlier edit would make saveForm update instead of add.
                                 c->isEdit = false;
                                 c->subIndex = 1;
                             }});

    QList<CheckColumn> columns = desc.columns;
    if (columns.isEmpty()) columns = {{desc.nameColumn, desc.nameFlex}, {QStringLiteral("Description"), 1}};
    // The action column always comes last, which is why showRows ends each row with an empty cell.
    columns.append({QStringLiteral("Action"), desc.actionFlex, CheckCell::Action, desc.actionWidth});
    // The menu callbacks keep the row number, not the record. editRow and deleteRow look it up in
    // the current rows and check its range when the user clicks.
    table_ = new CheckDataTable({.columns = std::move(columns),
                                 .action = [this](int row) -> QWidget* {
                                     QWidget* menu = nullptr;
                                     if (desc_.rowsEditable)
                                         menu = new PopupSettingsGlobal({.onEdit = [this, row] { editRow(row); },
                                                                         .onDelete = [this, row] { deleteRow(row); }});
                                     else
                                         menu = new PopUpSettingDelete({.onDelete = [this, row] { deleteRow(row); }});
                                     menu->setObjectName(desc_.key + QStringLiteral("Settings%1").arg(row));
                                     return menu;
                                 },
                                 .ticks = false,
                                 .rowHeight = desc.rowHeight,
                                 .pictureGroup = desc.pictureGroup});
    tableCard_ = tableCard(table_, desc.key);
    column->addWidget(tableCard_, 1);
    // Table card, placeholders and ring card share the same place in the column, and showState
    // decides which is visible. Tables without listLoading leave placeholders_ unset, which
    // showState takes as a sign that there is nothing to switch.
    if (desc.listLoading) {
        placeholders_ = new SettingPlaceholderBars;
        column->addWidget(placeholders_, 1);
        auto* ring = new CircularProgress(KitColor::brandRed, 36, 4);
        ring->setObjectName(desc.key + QStringLiteral("ListSaving"));
        auto* ringBox = new QWidget;
        auto* ringLayout = new QVBoxLayout(ringBox);
        ringLayout->addWidget(ring, 0, Qt::AlignCenter);
        ringCard_ = new CardVeltaro({.child = ringBox});
        ringCard_->setObjectName(desc.key + QStringLiteral("RingCard"));
        column->addWidget(ringCard_, 1);
    }

    pagerRow_ = new QHBoxLayout;
    // The leading stretch pushes the page bar to the right edge.
    pagerRow_->addStretch();
    column->addLayout(pagerRow_);
    if (!controller) return;
    // With this as the context object the connection ends with the page. The page bar is rebuilt
    // here too when its presence depends on whether there are rows.
    QObject::connect(desc.rowsChanged(*controller), &qb::RxSignal::changed, this, [this] {
        showRows();
        if (desc_.pagesOnlyWithRows) showPages();
    });
    desc.meta(*controller).listen(this, [this] { showPages(); });
    if (desc.listLoading) {
        // The placeholder state depends on both flags, so a change in either one redraws it.
        desc.listLoading(*controller).listen(this, [this] { showState(); });
        controller->isLoading.listen(this, [this] { showState(); });
    }
    // Shows what the controller already holds; the page itself does not start a load here.
    showRows();
    showPages();
    showState();
}

void SettingListPage::showState() {
    if (!placeholders_) return;
    // Loading the list wins over saving: if both flags are set, the placeholders show and the ring
    // stays hidden. The table appears when neither is set.
    const bool listBusy = controller_ && desc_.listLoading(*controller_)();
    const bool saving = !listBusy && controller_ && controller_->isLoading();
    placeholders_->setVisible(listBusy);
    ringCard_->setVisible(saving);
    tableCard_->setVisible(!listBusy && !saving);
}

// Needs a controller; the constructor calls and connects this only after its null check.
void SettingListPage::showRows() {
    QList<QStringList> rows;
    if (desc_.cells) {
        // cells returns the data columns alone, so four columns become five entries with the blank
        // one for the action menu. The generic rows always have three: name, description, blank.
        rows = desc_.cells(*controller_);
        for (QStringList& cells : rows) cells.append(QString());
    } else {
        for (const NameDescRow& r : desc_.rows(*controller_)) rows.append({r.name, r.desc, QString()});
    }
    table_->setRows(std::move(rows));
}

void SettingListPage::showPages() {
    // The bar is rebuilt rather than updated. A click in the old bar can lead back here through
    // the load it starts, so the bar is deleted later and not inside its own callback.
    if (pageBar_) pageBar_->deleteLater();
    // Tables that ask for it show no bar over an empty list; the old one has been dismissed by
    // then.
    if (desc_.pagesOnlyWithRows && desc_.rows(*controller_).isEmpty()) return;
    QPointer<SettingadminController> c = controller_;
    const TableDesc* d = &desc_;
    auto* bar = new PageBar({.links = desc_.meta(*controller_)().links,
                             .currentPage = desc_.page(*controller_)(),
                             .onPage =
                                 [c, d](int page) {
                                     if (!c) return;
                                     // load takes no page number, so the chosen page has to be in
                                     // the controller before the call.
                                     d->page(*c) = page;
                                     d->load(*c);
                                 },
                             .boxSize = desc_.pageBox});
    bar->setObjectName(desc_.key + QStringLiteral("PageBar"));
    // Zero leaves the bar's own look. The label size and the icon width are independent, and
    // either one alone is enough to go through the boxes.
    if (desc_.pageLabelSize > 0 || desc_.pagePreviousIcon > 0) {
        const QList<PageLink> links = desc_.meta(*controller_)().links;
        const QList<QWidget*> boxes = bar->boxes();
        // Box i belongs to link i; the loop stops at the shorter of the two so that neither is
        // read past its end.
        for (int i = 0; i < boxes.size() && i < links.size(); ++i) {
            // The cast is unchecked and relies on PageBar building its boxes as KitButton; another
            // box type there would break this loop.
            auto* box = static_cast<KitButton*>(boxes[i]);
            // Changes a copy of the look and sets it back, so colours and sizes not named here are
            // kept.
            KitButton::Look look = box->look();
            const PageBar::Content content = PageBar::contentOf(links[i]);
            if (content == PageBar::Content::Label && desc_.pageLabelSize > 0)
                look.textStyle = TextStyle{desc_.pageLabelSize, QFont::Normal};
            if (content == PageBar::Content::Previous && desc_.pagePreviousIcon > 0) look.iconWidth = desc_.pagePreviousIcon;
            box->setLook(look);
        }
    }
    pageBar_ = bar;
    pagerRow_->addWidget(bar);
}

void SettingListPage::editRow(int row) {
    // Tables that cannot be edited are stopped here as well, not just by their delete-only menu.
    if (!controller_ || !desc_.rowsEditable) return;
    const QList<NameDescRow> rows = desc_.rows(*controller_);
    if (row < 0 || row >= rows.size()) return;
    // "Edit": this row is the open one now.
    controller_->editedRow.open();
    // onEdit takes over completely: besides the fields it must set the selected id, subIndex and
    // isEdit, because the generic part below is skipped.
    if (desc_.onEdit) {
        desc_.onEdit(*controller_, rows[row]);
        return;
    }
    SettingadminController::renewField(desc_.name(*controller_), rows[row].name);
    SettingadminController::renewField(desc_.desc(*controller_), rows[row].desc);
    controller_->subIndex = 1;
    controller_->isEdit = true;
    // The edit callback gets no id as an argument, so the chosen one is left in the controller for
    // it.
    desc_.selectedId(*controller_) = rows[row].id;
}

// Returns 0 when there is nothing to delete and no dialog opens, otherwise the result of the
// dialog.
int SettingListPage::deleteRow(int row) {
    if (!controller_) return 0;
    const QList<NameDescRow> rows = desc_.rows(*controller_);
    if (row < 0 || row >= rows.size()) return 0;
    QPointer<SettingadminController> c = controller_;
    const TableDesc* d = &desc_;
    // The id is captured when the dialog opens. If the list reloads meanwhile, row 2 may be
    // another record, but the confirmed delete still goes to the one whose name was shown.
    return ProductDeleteDialog::show(desc_.deleteHeading, rows[row].name, [c, d, id = rows[row].id] {
        if (c) d->remove(*c, id);
    });
}

// The body must not belong to a widget yet: it becomes the layout of the content widget, which the
// scroll area then owns.
void addScrollingFields(QVBoxLayout* fields, QLayout* body, const QString& name) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    // The content follows the width of the viewport and fills its height when it is shorter, which
    // lets a stretch row inside the body work.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Replaces margins the caller may have set; the 8 on the right keeps the fields off the scroll
    // bar side.
    body->setContentsMargins(0, 0, 8, 0);
    auto* content = new QWidget;
    content->setLayout(body);
    scroll->setWidget(content);
    // The stretch gives the scroll area the spare height of the form, while the button row under
    // it keeps its own.
    fields->addWidget(scroll, 1);
}

void nameDropdownEntries(DropdownVeltaro* dropdown, const QString& stem) {
    // The loading and read-only forms have no entries.
    if (!dropdown->menu()) return;
    const QList<QAction*> entries = dropdown->menu()->actions();
    // Numbered from 0 in menu order, as in stem0, stem1.
    for (int i = 0; i < entries.size(); ++i) entries[i]->setObjectName(stem + QString::number(i));
}

// ---- Form page ----

QCoro::Task<> saveForm(QPointer<SettingadminController> c, const TableDesc* desc) {
    // A second press during a running save ends here, so one form cannot be sent twice at once.
    if (!c || c->isLoading()) co_return;
    // The form saved belongs to its row; the busy ring is the controller's own.
    const qb::RecordTicket life = c->editedRow.ticket();
    const qb::OwnTicket own = c->ownTicket();
    // This makes the form redraw at once and swap the save button for the ring, while the button's
    // click is still being handled.
    c->isLoading = true;
    // Named, not a temporary of the co_await: GCC 12 mishandles those across the suspension.
    // A table without updates always adds.
    QCoro::Task<bool> call = c->isEdit() && desc->edit ? desc->edit(*c) : desc->add(*c);
    // Whatever is read from the controller after this point may have changed during the wait,
    // hence the checks that follow.
    const bool ok = co_await std::move(call);
    if (!own.lives()) co_return;
    // Reset before the row check: if the user has moved to another row, the busy flag must still
    // fall, or the next save would end at its first line.
    c->isLoading = false;
    // A failure keeps the form with what was typed; a user who left meanwhile stays where he went.
    if (!life.lives()) co_return;
    // Leaving the form is the only sign of success given here; on false subIndex is untouched.
    if (ok) c->subIndex = 0;
}

SettingFormPage::SettingFormPage(SettingadminController* controller, const TableDesc& desc, QWidget* parent)
    : QWidget(parent), controller_(controller), desc_(desc) {
    setObjectName(desc.key + QStringLiteral("FormPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* head = new QHBoxLayout;
    auto* title = pageTitle(QString(), desc.key + QStringLiteral("FormTitle"));
    // Title and trail step start out empty; redraw sets their texts, since these depend on whether
    // a row is added or edited.
    title_ = title;
    head->addWidget(title, 0, Qt::AlignBottom);
    head->addStretch();
    auto* trailName = new KitLabel(desc.trailName);
    trailName->setObjectName(desc.key + QStringLiteral("TrailName"));
    regular5.copyWith(KitColor::brandRed).applyTo(trailName);
    auto* trail = new QHBoxLayout;
    trail->setSpacing(0);
    trail->addWidget(trailName, 0, Qt::AlignBottom);
    auto* trailStep = new KitLabel;
    trailStep->setObjectName(desc.key + QStringLiteral("TrailStep"));
    regular5.copyWith(KitColor::grey).applyTo(trailStep);
    heading_ = trailStep;
    trail->addWidget(trailStep, 0, Qt::AlignBottom);
    head->addLayout(trail);
    column->addLayout(head);
    // The returned layout lies inside the card and takes first the fields, then the button row.
    QVBoxLayout* fields = ProductFormParts::card(this, column);
    if (desc.fillHeight) {
        // The card takes the stretch that would sit under it.
        delete column->takeAt(column->count() - 1);
        // Relies on the card helper ending the column with a stretch item. Once that is removed,
        // the last item is the card, and it gets the stretch instead.
        column->setStretch(column->count() - 1, 1);
    }
    buttons_ = new QHBoxLayout;
    // A table's own fields replace name and description entirely. Both ways have to cope with a
    // null controller.
    if (desc.fields)
        desc.fields(fields, controller, this);
    else
        addNameDescFields(fields, controller, desc);
    fields->addLayout(buttons_);
    // Has to come after the labels and the button row exist, because it writes to all of them. It
    // also runs without a controller, and then shows the add form.
    redraw();
    if (!controller) return;
    // Either flag changes the buttons: isLoading swaps save and ring, isEdit swaps the wording
    // between add and edit.
    controller->isLoading.listen(this, [this] { redraw(); });
    controller->isEdit.listen(this, [this] { redraw(); });
}

void SettingFormPage::addNameDescFields(QVBoxLayout* fields, SettingadminController* controller, const TableDesc& desc) {
    fields->addWidget(nameField(controller, desc));
    fields->addWidget(descField(controller, desc));
}

QWidget* SettingFormPage::nameField(SettingadminController* controller, const TableDesc& desc) {
    // The text controller is fetched once, when the field is built. With wrapFields set the line
    // limit is passed as 0, otherwise it is left unset.
    auto* name = new InputVeltaroText({.controller = controller ? desc.name(*controller).current() : nullptr,
                                       .label = desc.nameLabel,
                                       .hint = desc.nameHint,
                                       .width = 0,
                                       .maxLines = desc.wrapFields ? std::optional<int>(0) : std::nullopt});
    name->setObjectName(desc.key + QStringLiteral("NameField"));
    return name;
}

// Same binding and line rule as the name field; the label is fixed and only the hint comes from
// the descriptor.
QWidget* SettingFormPage::descField(SettingadminController* controller, const TableDesc& desc) {
    auto* description = new InputVeltaroText({.controller = controller ? desc.desc(*controller).current() : nullptr,
                                              .label = QStringLiteral("Description"),
                                              .hint = desc.descHint,
                                              .width = 0,
                                              .maxLines = desc.wrapFields ? std::optional<int>(0) : std::nullopt});
    description->setObjectName(desc.key + QStringLiteral("DescField"));
    return description;
}

void SettingFormPage::redraw() {
    // The same test as in saveForm, so a form titled as an edit also calls edit. A table without
    // an edit callback keeps the add wording even while isEdit is set.
    const bool editingNow = controller_ && controller_->isEdit() && desc_.edit;
    // title_ and heading_ are created as labels in the constructor, which is what makes these
    // casts valid.
    static_cast<QLabel*>(title_)->setText(editingNow ? desc_.editTitle : desc_.addTitle);
    static_cast<QLabel*>(heading_)->setText(editingNow ? desc_.trailEdit : desc_.trailAdd);
    // Taking an item out of a layout does not delete its widget, so both are released. The widget
    // goes later because this can run inside the save button's own click, through isLoading.
    // Stretches and spacings have no widget.
    while (QLayoutItem* item = buttons_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    buttons_->addStretch();
    QPointer<SettingadminController> c = controller_;
    const TableDesc* d = &desc_;
    // Cancel is built before the busy check, so the user can leave while a save is running. It
    // does not stop the call; it only returns to the list.
    auto* cancel = new OutlinedVeltaroButton({.text = QStringLiteral("Cancel"),
                                              .textStyle = kSettingButtonText,
                                              .borderColor = KitColor::brandRed,
                                              .onPressed =
                                                  [c] {
                                                      if (c) c->subIndex = 0;
                                                  },
                                              .height = 40});
    cancel->setObjectName(desc_.key + QStringLiteral("Cancel"));
    buttons_->addWidget(cancel);
    buttons_->addSpacing(12);
    // While busy the ring stands in for the save button, so there is nothing to press a second
    // time.
    if (c && c->isLoading()) {
        auto* ring = new CircularProgress(KitColor::brandRed, 36, 4);
        ring->setObjectName(desc_.key + QStringLiteral("Saving"));
        buttons_->addWidget(ring);
        return;
    }
    const bool editing = editingNow;
    // The click starts the coroutine and does not wait for it; the outcome shows through isLoading
    // and subIndex.
    auto* save = new ElevatedVeltaroButton({.text = editing ? QStringLiteral("Update") : QStringLiteral("Save"),
                                            .textStyle = kSettingButtonText,
                                            .textColor = KitColor::white,
                                            .backgroundColor = KitColor::brandRed,
                                            .onPressed = [c, d] { saveForm(c, d); },
                                            .height = 40});
    // The object name follows the wording: ratePlnUpdate when editing, ratePlnSave when adding.
    save->setObjectName(desc_.key + (editing ? QStringLiteral("Update") : QStringLiteral("Save")));
    buttons_->addWidget(save);
}

}  // namespace settingpages
