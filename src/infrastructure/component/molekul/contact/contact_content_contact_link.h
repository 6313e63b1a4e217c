#pragma once
// The "Contact Link" tab of the contact page: the open contact's links as cards (a chip with the
// link type's icon and "<type> to <value>" that opens the link, edit and delete, the default mark
// or "Set Default"), and the add and edit dialogs with "How to contact?".
#include "infrastructure/component/molekul/contact/contact_tab_list.h"

#include <QString>

namespace contact::contact_link { struct Datum; }

// Opens a contact link with the system: "https" as "https:" + desc + value in the browser,
// "tel", "sms" and "mailto" as scheme:value with their handlers. Any other scheme (a file, a
// script, a custom handler) opens nothing. The answer is not looked at.
void urlLaunch(const QString& page, const QString& value, const QString& desc);

class ContactContentContactLink : public ContactTabList {
    Q_OBJECT
public:
    using Row = contact::contact_link::Datum;

    explicit ContactContentContactLink(ContactController* c, QWidget* parent = nullptr);
    void shown() override;

    // The chip's text: the type's name, " to ", the value and a blank.
    static QString chipText(const Row& row);
    static int showAddDialog(ContactController* c);
    static int showEditDialog(ContactController* c, const Row& row);
    static int askDelete(ContactController* c, const Row& row);

protected:
    int rowCount() const override;
    QWidget* buildCard(int i) override;
    void showAddDialog() override;
    bool wantsMore() const override;
    void loadMore() override;

private:
    static int showDialog(ContactController* c, const QString& heading, std::function<void()> onSave);
};
