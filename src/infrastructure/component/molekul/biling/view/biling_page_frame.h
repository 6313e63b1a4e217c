#pragma once
// The frame of a page pushed from the billing screen: `ContentContainer` with its title over the
// body. With `busyOnDetail` its back arrow, Escape and the back step wait while a contract or an
// invoice loads.
#include <QString>

#include <QPointer>

class BilingController;
class ContentContainer;
class QVBoxLayout;
class QWidget;

namespace bilingpage {

ContentContainer* frame(QWidget* page, const QString& title, QWidget* body, BilingController* controller,
                        bool busyOnDetail);

// The header of the contract, statement and payment pages: the title (24, bold) over the
// subtitle (16, at most `lines` lines, cut with an ellipsis).
QWidget* header(const QString& title, const QString& subtitle, int lines, const QString& name);

// `next` in place of `body` in `box`: the old body leaves the page at once (a button of it may
// be the caller) and is deleted once control returns.
void swapBody(QVBoxLayout* box, QPointer<QWidget>& body, QWidget* next);
// A page body: a column without margins, 12 apart, named `name`.
QWidget* body(const QString& name, QVBoxLayout*& column);
// A vertically scrolling part added to `column`, named `name`; returns its inner column.
QVBoxLayout* scroll(QVBoxLayout* column, const QString& name);

}  // namespace bilingpage
