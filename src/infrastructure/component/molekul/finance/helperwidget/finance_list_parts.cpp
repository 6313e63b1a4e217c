#include "infrastructure/component/molekul/finance/helperwidget/finance_list_parts.h"

#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/molekul/finance/helperwidget/paging_view.h"

#include <QBoxLayout>
#include <QToolButton>

namespace financelist {

InputVeltaroSufix* search(TextFieldHolder& field, std::function<void()> onSearch, const QString& name) {
    auto* box = new InputVeltaroSufix({.controller = field.current(),
                                       .hint = QStringLiteral("Search"),
                                       .height = 48,
                                       .fillWidth = true,
                                       .onSearch = std::move(onSearch)});
    box->setObjectName(name);
    box->searchButton()->setObjectName(name + QStringLiteral("Button"));
    return box;
}

PagingView* paging(bool hasRows, const PageMeta& meta, int currentPage, std::function<void(int)> onPage) {
    return new PagingView({.visible = hasRows, .links = meta.links, .onPage = std::move(onPage), .currentPage = currentPage});
}

void replace(QBoxLayout* box, QWidget* old, QWidget* next) {
    if (old) {
        old->hide();
        old->deleteLater();
    }
    if (next) box->addWidget(next);
}

}  // namespace financelist
