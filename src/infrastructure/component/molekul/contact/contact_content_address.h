#pragma once
// The "Address" tab of the contact page: the open contact's addresses as cards (title, person in
// charge, phone, address, the pin to the map site with notes and coordinates, edit and delete,
// the default mark or "Set Default"), and the add and edit dialogs.
#include "infrastructure/component/molekul/contact/contact_tab_list.h"

#include <QString>

namespace contact::contact_address { struct Datum; }

class ContactContentAddress : public ContactTabList {
    Q_OBJECT
public:
    using Row = contact::contact_address::Datum;

    explicit ContactContentAddress(ContactController* c, QWidget* parent = nullptr);
    void shown() override;

    // The map site's page of a place: "https://" + the "mapsHost" setting + "/maps/place/" +
    // latitude + "," + longitude, as stored.
    static QString mapLink(const Row& row);
    // The add dialog (empty fields) and the edit dialog (the row's values); return their routes.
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
