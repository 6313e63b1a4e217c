#pragma once
// What the finance screen's two lists share around their rows: the search box on a text field,
// the page links, and the swap of a rebuilt part into its place.
#include "datalayers/models/global/paged_list.h"

#include <QString>

#include <functional>

class InputVeltaroSufix;
class PagingView;
class QBoxLayout;
class QWidget;
class TextFieldHolder;

namespace financelist {

// The "Search" box (48 high, its row's width) on the field's current controller; only its
// button runs `onSearch`. Named `name`, its button `name` + "Button".
InputVeltaroSufix* search(TextFieldHolder& field, std::function<void()> onSearch, const QString& name);
// The page links, shown while the list has rows.
PagingView* paging(bool hasRows, const PageMeta& meta, int currentPage, std::function<void(int)> onPage);
// `next` goes into `box` in place of `old`, which is hidden and deleted later.
void replace(QBoxLayout* box, QWidget* old, QWidget* next);

}  // namespace financelist
