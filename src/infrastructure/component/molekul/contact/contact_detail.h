#pragma once
// The page of one contact, pushed on the contacts route's controller: the header panel (3 parts
// of the width) beside the tabs panel (7 parts) under the app bar "Contact Detail".
#include <QPointer>
#include <QWidget>

#include <functional>

class ContactController;
class ContactContentView;
class ContactDetailView;
class GlobalAppBar;

class ContactDetail : public QWidget {
    Q_OBJECT
public:
    // The memory cache group of the page's pictures, dropped when the page closes.
    static inline const QString kCacheGroup = QStringLiteral("Contact");
    // Pushes the page; returns its route. `onClosed` runs once the page has left the stack.
    static int open(ContactController* c, std::function<void()> onClosed = {});

    explicit ContactDetail(ContactController* c, QWidget* parent = nullptr);
    ~ContactDetail() override;
    ContactDetailView* header() const { return header_; }
    ContactContentView* content() const { return content_; }
    GlobalAppBar* appBar() const { return appBar_; }

private:
    QPointer<ContactController> controller_;
    ContactDetailView* header_ = nullptr;
    ContactContentView* content_ = nullptr;
    GlobalAppBar* appBar_ = nullptr;
};
