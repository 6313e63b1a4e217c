/*
 * Answers list requests with made-up pages of rows and finds widgets by object name or text on
 * whatever the Navigator has on top. The lookups start from pagesTop(), so while a dialog is open
 * they search the dialog and not the screen under it.
 */
#pragma once
// The name-and-description pages of the settings over the fake: their replies and finders.
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "settingadmin_pages_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using qb::Json;
using namespace settingfixture;

namespace {

QWidget* pagesTop() { return qb::Navigator::instance().currentWidget(); }
// Null when no page is shown or nothing matches. Pending deferred deletes are not run first, so
// callers wait with QTRY_ after a page change.
template <class W = QWidget>
W* pagesFind(const QString& name) {
    QWidget* t = pagesTop();
    return t ? t->findChild<W*>(name) : nullptr;
}
// Needs a page on top. The text must match whole, and buttons hidden within the page are passed
// over.
QAbstractButton* pagesButton(const QString& text) {
    for (auto* b : pagesTop()->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisibleTo(pagesTop())) return b;
    return nullptr;
}


// Three pages of one table: page N holds rows "N-1" and "N-2" (the second without `desc`).
Json pagedRows(const RecordedRequest& r) {
    const std::string page = r.queryValue("page").toStdString();
    Json rows = Json::array({{{"id", page + "-1"}, {"name", "Row " + page + "-1"}, {"desc", "About " + page}},
                             {{"id", page + "-2"}, {"name", "Row " + page + "-2"}}});
    Json links = Json::array({{{"url", nullptr}, {"label", "&laquo; Previous"}, {"active", false}}});
    for (int p = 1; p <= 5; ++p)
        links.push_back({{"url", "?page=" + std::to_string(p)}, {"label", std::to_string(p)}, {"active", std::to_string(p) == page}});
    // The url stays "?page=2" on each page, so a pager that followed it from page 3 would ask for
    // 2 and not 4.
    links.push_back({{"url", "?page=2"}, {"label", "Next &raquo;"}, {"active", false}});
    return {{"status", true}, {"data", {{"data", rows}, {"meta", {{"links", links}, {"total", 10}}}}}};
}

}  // namespace
