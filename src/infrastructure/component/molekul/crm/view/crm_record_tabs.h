#pragma once
// The CRM's "Bid" and "Project" tabs: one layout of the lead list's parts (header with the sort
// chip, sort and export; the search with the tab's buttons; the rows; the page bar). The tabs
// hold only the controller and redraw from its fields.
#include "infrastructure/component/molekul/crm/view/crm_sort_sheet.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class CrmController;
class LeadCard;
class QHBoxLayout;
class TextFieldHolder;
namespace bid::bid_list { struct Datum; }
namespace project::project_list { struct Datum; }

class CrmRecordTab : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString title;
        // The names of the tab's controls: `<prefix>Sort`, `<prefix>Export`, `<prefix>Delete`, ...
        QString prefix;
        QString deleteText;
        QString deleteHeading;
        // "Add Direct Project" for administrators.
        bool addDirect = false;
        PagedListFrame::EmptyState empty;
        TextFieldHolder* search = nullptr;
        CrmReload reload;
        QCoro::Task<> (CrmController::*fetchExport)() = nullptr;
        std::function<bool()> isLoading;
        std::function<int()> rowCount;
        std::function<QString(int row)> rowId;
        // The row's card content; the tab adds the check box and the tap.
        std::function<LeadCard*(int row, bool selectable, bool selected)> card;
        std::function<QList<PageLink>()> links;
        std::function<int()> currentPage;
        std::function<void(int page)> onPage;
        QList<qb::RxSignal*> changes;
    };
    CrmRecordTab(CrmController* controller, Config config, QWidget* parent = nullptr);

    CrmController* controller() const { return controller_; }
    PagedListFrame* frame() const { return frame_; }
    QList<LeadCard*> cards() const;

private:
    void rebuildChip();
    void updateSelection();

    QPointer<CrmController> controller_;
    Config config_;
    PagedListFrame* frame_ = nullptr;
    QHBoxLayout* chipBox_ = nullptr;
    QWidget* chip_ = nullptr;
    QWidget* deleteButton_ = nullptr;
};

class ProjecCRMView : public CrmRecordTab {
    Q_OBJECT
public:
    explicit ProjecCRMView(CrmController* controller, QWidget* parent = nullptr);
    // The card's title: number, "-" and sub-number, then the site.
    static QString titleOf(const project::project_list::Datum& row);
};

class BidCRMView : public CrmRecordTab {
    Q_OBJECT
public:
    explicit BidCRMView(CrmController* controller, QWidget* parent = nullptr);
    // The card's title: number, " v" and the version other than 1, then the site.
    static QString titleOf(const bid::bid_list::Datum& row);
};
