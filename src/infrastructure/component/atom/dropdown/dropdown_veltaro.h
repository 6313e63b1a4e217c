#pragma once
// The labelled dropdown with its read-only and loading forms.
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

#include "infrastructure/component/ion/text.h"

class FieldFrame;
class InputVeltaroText;
class QListWidget;
class RichLabel;
class QMenu;

struct DropdownItem {
    QVariant value;
    QString text;
    TextStyle style = regular4.copyWith(0xFF3F3F3F);
    // Shown in bold before `text` (the entry and the chosen value), when not empty.
    QString lead;
    // A picture at the entry's right end in the list (a tick on a choice already taken), when set.
    QString trailingIcon;
};

// A choice whose value is the text itself.
DropdownItem stringDropdownItem(const QString& text);
// One such choice per text, in order.
QList<DropdownItem> stringDropdownItems(const QStringList& texts);

class DropdownVeltaro : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> label;
        QList<DropdownItem> items;
        QVariant value;
        std::function<void(const QVariant&)> onChanged;
        QString hint;
        QWidget* icon = nullptr;  // absent: the dropdown picture
        qreal radius = 10;
        std::optional<qreal> height;
        std::optional<bool> loading;
        std::optional<bool> readOnly;
        std::optional<QString> readOnlyText;
        // Menu mode: the entries scroll in a list at most this high (no search box).
        std::optional<int> maxMenuHeight;
    };
    explicit DropdownVeltaro(Options o, QWidget* parent = nullptr);

    bool isStatic() const { return field_ != nullptr; }
    InputVeltaroText* staticField() const { return field_; }
    QVariant currentValue() const { return value_; }
    // The chosen entry's lead and text (or the hint), as plain text.
    QString shownText() const;
    // Picks the item at `index` as a user would.
    void choose(int index);
    // Opens the list of choices.
    void open();
    QMenu* menu() const { return menu_; }
    // The scrolling list of the menu mode, nullptr otherwise.
    QListWidget* menuList() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showValue();
    void buildMenuList();
    Options o_;
    QVariant value_;
    InputVeltaroText* field_ = nullptr;
    FieldFrame* frame_ = nullptr;
    RichLabel* text_ = nullptr;
    QMenu* menu_ = nullptr;
    QListWidget* list_ = nullptr;
    QString shown_;
};
