/*
 * Looks up widgets on whatever screen the navigator shows now, types into its text fields, reads
 * them back, and supplies one complete site record as server JSON. The field helpers go through
 * the finder, which asks the navigator afresh on each call, so a lookup made after a route change
 * searches the new screen.
 */
#pragma once
// The settings' "List Project" page over the fake: its replies and finders.
#include "datalayers/service/remote/setting_admin_service.h"
#include "demo_data.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/date/date_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/view/systemdata/list_project_system_data_view.h"
#include "infrastructure/component/organism/global/popup_menu_overlay.h"
#include "infrastructure/component/organism/global/settings_row_menu.h"
#include "platform/main_window.h"
#include "settingadmin_pages_fixture.h"

#include <QAbstractButton>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using qb::Json;
using namespace settingfixture;

namespace {

QWidget* sitesTop() { return qb::Navigator::instance().currentWidget(); }
template <class W = QWidget>
W* sitesFind(const QString& name) {
    QWidget* t = sitesTop();
    return t ? t->findChild<W*>(name) : nullptr;
}
// Selecting the old text first makes the keys replace it. Real key events run the field's handling
// of typed input, such as grouping. A failed check leaves only this helper, not the calling test.
void sitesType(const QString& field, const QString& text) {
    auto* f = sitesFind<InputVeltaroText>(field);
    QVERIFY2(f, qPrintable(field));
    auto* edit = qobject_cast<QLineEdit*>(f->editor());
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}
// The marker keeps a missing field apart from an empty one when compared with QString().
QString sitesFieldText(const QString& field) {
    auto* f = sitesFind<InputVeltaroText>(field);
    return f ? f->text() : QStringLiteral("<none>");
}

Json siteSample() {
    return {{"project_id", "PR-228"},
            {"project_name", "Gudang Cikarang"},
            {"db_name", "veltaro_site_01"},
            {"start_date", "5/1/2020"},
            {"investment", 150000000},
            {"capacity", 10},
            {"inverter", 1200},
            {"chint", 3},
            {"model", {{"inverter", "Sungrow SG50CX"}, {"chint", "NXB-63"}}},
            {"createdAt", "2020-01-05T08:00:00.000Z"},
            {"updatedAt", "2020-01-05T08:00:00.000Z"},
            {"deletedAt", nullptr}};
}

}  // namespace
