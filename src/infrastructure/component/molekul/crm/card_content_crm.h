#pragma once
// The CRM content switch: the list or the form of the menu entry, by `menuIndex` and `formMode`.
#include <QPointer>
#include <QWidget>

class CrmController;
class QVBoxLayout;

class CardContentCRM : public QWidget {
    Q_OBJECT
public:
    enum class View { LeadForm, Leads, Bids, ProjectForm, Projects, Blank };

    explicit CardContentCRM(CrmController* controller, QWidget* parent = nullptr);
    static View viewFor(int menuIndex, int formMode);
    View shown() const { return shown_; }
    QWidget* current() const { return current_; }

private:
    void rebuild();
    QPointer<CrmController> controller_;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> current_;
    View shown_ = View::Blank;
};
