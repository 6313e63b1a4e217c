#pragma once
// One row of the CRM's lead, bid and project lists: an administrator's check box beside a white
// card with the record's title, the priority stars, the stage, and a grey band with the client
// and the latest history entry (a project: its progress).
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QMouseEvent;
class QLabel;
namespace crm::lead_list { struct Datum; }

class LeadCard : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool selectable = false;
        bool selected = false;
        std::function<void()> onToggle;
        // A click anywhere on the card (the check box aside).
        std::function<void()> onTap;
    };
    // What the card shows; its parts are named `<namePrefix>Card`, `<namePrefix>Check`,
    // `<namePrefix>Star`, `<namePrefix>Stage` and the band's names of `TwoBandCard`.
    struct Content {
        QString title;
        int stars = 0;
        QString stage;
        QString bandLeft;
        QString bandRight;
        bool bandRightBold = false;
        QString namePrefix = QStringLiteral("lead");
    };
    LeadCard(const Content& content, Options o, QWidget* parent = nullptr);
    LeadCard(const crm::lead_list::Datum& row, Options o, QWidget* parent = nullptr);

    // "lead_no site-name", or the lead number alone without a contact address.
    static QString titleOf(const crm::lead_list::Datum& row);
    QCheckBox* checkBox() const { return check_; }
    void setSelected(bool selected);
    int starCount() const { return stars_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    QCheckBox* check_ = nullptr;
    int stars_ = 0;
};
