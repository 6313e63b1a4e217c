#pragma once
// The contact book: heading, search with "Add Contact", and the body: placeholders while the
// list loads, the alphabet-indexed list, or the empty state. Rows are built as they come into
// view; building the last one asks for more while the server has more.
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class AzListView;
class ContactController;
class InputVeltaroSufix;
class QLabel;
class QStackedWidget;
namespace contact { struct ContactHelper; }

// A row of the list: its group header (when flagged) over a card with picture and title; a
// click opens the contact.
class ContactListTile : public QWidget {
    Q_OBJECT
public:
    ContactListTile(const contact::ContactHelper& item, std::function<void()> onOpen, QWidget* parent = nullptr);
    QLabel* header() const { return header_; }
    QLabel* title() const { return title_; }
    // Height of a row with and without its header.
    static int rowHeight(bool withHeader);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void()> onOpen_;
    QLabel* header_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* card_ = nullptr;
};

class ListContactView : public QWidget {
    Q_OBJECT
public:
    explicit ListContactView(ContactController* controller, QWidget* parent = nullptr);
    InputVeltaroSufix* search() const { return search_; }
    AzListView* list() const { return list_; }
    QWidget* addButton() const { return addButton_; }
    // The body shown: "loading", "list" or "empty".
    QString bodyState() const;
    // The tile of row `i` once built, else null.
    ContactListTile* tileAt(int i) const;

    // The row's group header and its tile.
    static QLabel* buildHeader(const contact::ContactHelper& item);
    static ContactListTile* buildListTile(ContactController* c, const contact::ContactHelper& item);
    // A click on a row: load the contact, start its links and addresses, open its page.
    static QCoro::Task<> openContact(QPointer<ContactController> c, QString id);
    // Both "Add Contact" buttons: an empty form in the "Add Contact" dialog; returns its route.
    static int showAddDialog(ContactController* c);
    // "Save" of the add dialogs: add; once the contact is added, close the dialog `dialog` and open
    // the new contact. A refusal leaves the dialog with what was typed.
    static QCoro::Task<> addAndOpen(QPointer<ContactController> c, int dialog);

private:
    void rebuildBody();
    void buildRow(int row);
    void buildPending();

    QPointer<ContactController> controller_;
    InputVeltaroSufix* search_ = nullptr;
    QWidget* addButton_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* loading_ = nullptr;
    AzListView* list_ = nullptr;
    QWidget* empty_ = nullptr;
    QList<int> pending_;
    bool buildQueued_ = false;
    // The row the user had reached when the list asked for more; shown again after the reload.
    int reached_ = -1;
};
