#pragma once
// What the address and link tabs of the contact page share: the top row with the add button
// (only while the list has rows), the cards in a scrolling column or the empty state with its
// own add button, and one more window of rows once the last card comes into view while fewer
// rows are loaded than the server holds. Also the card frame and the tabs' buttons and dialogs.
#include <QPointer>
#include <QWidget>

#include <functional>

class ContactController;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

class ContactTabList : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString name;  // objectName of the tab body; its parts are named after it
        QString addText;
        QString emptyIcon;
        QString emptyTitle;
        QString emptyDesc;
    };
    ContactTabList(ContactController* c, Options o, QWidget* parent = nullptr);

    // The tab came into view: its list is emptied and loaded again.
    virtual void shown() = 0;
    // "cards" or "empty".
    QString bodyState() const;
    int cardCount() const;
    QWidget* card(int i) const;
    QScrollArea* scroller() const { return scroll_; }
    QWidget* addButton() const { return addButton_; }

protected:
    virtual int rowCount() const = 0;
    virtual QWidget* buildCard(int i) = 0;
    virtual void showAddDialog() = 0;
    // Whether the list may ask for another window, and asking for it.
    virtual bool wantsMore() const = 0;
    virtual void loadMore() = 0;
    // Makes the cards anew from the controller's list (subclasses call it when the list changes).
    void rebuild();

    QPointer<ContactController> controller_;

private:
    QWidget* makeAddButton(int width, const QString& name);
    void checkLastCard();

    Options o_;
    QWidget* addButton_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* cards_ = nullptr;
    QWidget* empty_ = nullptr;
    QList<QWidget*> cardList_;
    bool asked_ = false;
};

// A card of the tabs: white and rounded, with a red glow for the default row and a faint grey
// one for the others; the row's content at the left, at the right the default mark or the red
// "Set Default" button.
class ContactTabCard : public QWidget {
    Q_OBJECT
public:
    ContactTabCard(QWidget* content, bool isDefault, std::function<void()> onSetDefault, QWidget* parent = nullptr);
    bool isDefault() const { return default_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool default_;
};

namespace contacttab {

// A red text button with its icon ("Edit ...", "Delete ...").
QWidget* action(const QString& text, const QString& icon, std::function<void()> onPressed, const QString& name);
// The two actions of a card, with a thin line between them.
QWidget* actionPair(QWidget* first, QWidget* second);
// The delete question: "Cancel" closes it, "Delete" closes it and then runs `onDelete`.
int askDelete(const QString& title, const QString& desc, std::function<void()> onDelete);
// The add and edit dialogs: the heading with its close mark, `content`, the outlined "Cancel"
// and the filled "Save", which closes the dialog and then runs `onSave`.
int formDialog(const QString& heading, QWidget* content, std::function<void()> onSave);

}  // namespace contacttab
