#pragma once
// The billing pages of the settings over the fake: their replies and finders.
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "settingadmin_pages_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

using qb::Json;
using namespace settingfixture;

namespace {

const QString kBillItems = QStringLiteral("/api/v1/billing/item/index");
const QString kBillCategories = QStringLiteral("/api/v1/billing/item/category/index");

settingpages::SettingListPage* billListPage() {
    // The top widget and its content card must exist, as both are dereferenced. The result is null
    // when the card currently shows something other than a list page.
    return qobject_cast<settingpages::SettingListPage*>(shownTop()->findChild<CardContentSettingAdmin*>()->current());
}
// A field's text, whichever editor it has.
QString billFieldText(const QString& field) {
    auto* f = findShown<InputVeltaroText>(field);
    if (!f) return QStringLiteral("<none>");
    if (auto* line = qobject_cast<QLineEdit*>(f->editor())) return line->text();
    // QPlainTextEdit does not derive from QTextEdit, so each needs its own cast.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(f->editor())) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(f->editor())) return rich->toPlainText();
    return QStringLiteral("<editor>");
}
// Whether the list page shows its bars, its ring or its table.
QString billState(const QString& key) {
    // Bars win over the ring and the ring over the table, so a table still present during loading
    // is not reported. isHidden looks at the widget's own flag, so the window need not be visible.
    auto* bars = findShown("settingPlaceholders");
    auto* ring = findShown(key + "RingCard");
    if (bars && !bars->isHidden()) return QStringLiteral("bars");
    if (ring && !ring->isHidden()) return QStringLiteral("ring");
    auto* table = findShown(key + "TableCard");
    return table && !table->isHidden() ? QStringLiteral("table") : QStringLiteral("none");
}

Json billCategoryRows() {
    // The second category has no description, which covers a row with that field missing.
    return Json::array({{{"id", "c1"}, {"name", "Rent"}, {"desc", "Monthly rent"}}, {{"id", "c2"}, {"name", "Service"}}});
}

Json billItemRows() {
    // The second item names category c9, which is not among the category rows, and carries no
    // category object or description.
    return Json::array({{{"id", "i1"},
                         {"billing_item_category_id", "c1"},
                         {"name", "On Grid PV Solar System 10 kWp"},
                         {"desc", "Roof"},
                         {"category", {{"id", "c1"}, {"name", "Rent"}}}},
                        {{"id", "i2"}, {"billing_item_category_id", "c9"}, {"name", "Old item"}}});
}

// A page of rows with two page links, so a page row has something to show.
Json billPage(Json rows) {
    // The rows are moved into the reply; the active link for page 1 is then added to the links
    // under data.meta.
    Json reply = listReply(std::move(rows), 2);
    reply["data"]["meta"]["links"].push_back({{"url", "http://x/?page=1"}, {"label", "1"}, {"active", true}});
    return reply;
}

}  // namespace
