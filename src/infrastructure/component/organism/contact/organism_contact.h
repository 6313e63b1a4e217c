#pragma once
// The body of the contacts page: the menu pane beside the contact book, under a waiting veil
// while a contact loads.
#include <QPointer>
#include <QWidget>

class CardContentListContact;
class CardMenuContact;
class ContactController;
class LoadingWaitingDetail;

class OrganismContact : public QWidget {
    Q_OBJECT
public:
    explicit OrganismContact(ContactController* controller, QWidget* parent = nullptr);
    CardMenuContact* menu() const { return menu_; }
    CardContentListContact* content() const { return content_; }
    // The veil, or nullptr while none is shown.
    LoadingWaitingDetail* veil() const;

private:
    void updateVeil();
    QPointer<ContactController> controller_;
    CardMenuContact* menu_ = nullptr;
    CardContentListContact* content_ = nullptr;
    QPointer<LoadingWaitingDetail> veil_;
};
