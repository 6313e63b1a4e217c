#pragma once
// One row of the lead list: an administrator's check box beside a white card with the lead
// number and site, the priority stars, the stage, and a grey band with the client and the
// latest history entry.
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
