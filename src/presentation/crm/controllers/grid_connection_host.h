#pragma once
// What the grid connection pages (the list, the technical specification, the yearly enjoy
// information with its bills) need of the controller they serve: the three state groups, the
// picked picture and its description, the shared grid work with its operations and page flows,
// and the rules of who may do what, which differ between the CRM's record and a field job.
#include "presentation/crm/controllers/crm_grid_rules.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class TextFieldHolder;
struct CrmGridState;
struct CrmTechnicalState;
struct CrmYearlyEnjoyState;
namespace qb {
template <class T> class Rx;
}
namespace gridwork { class GridWork; }

class GridConnectionHost {
public:
    virtual ~GridConnectionHost() = default;

    // The object the pages' listeners and guards follow.
    virtual QObject* gridHostObject() = 0;
    virtual CrmGridState& gridConnections() const = 0;
    virtual CrmTechnicalState& gridTechnical() const = 0;
    virtual CrmYearlyEnjoyState& gridYearly() const = 0;
    virtual qb::Rx<QString>& connectionPicture() const = 0;
    virtual TextFieldHolder& connectionPictureDesc() const = 0;
    virtual gridwork::GridWork& gridWork() const = 0;
    // One picture file into `connectionPicture`; a cancelled pick changes nothing.
    virtual void pickConnectionPicture(QWidget* parent) = 0;

    // ---- Rules ----
    // The list page shows anything at all (a field job's only in "Survey").
    virtual bool showsConnectionList() const = 0;
    // New connections may be added; `crmgrid::takesNewConnections` for the CRM.
    virtual bool takesNewConnections() const = 0;
    // The empty list's own "Add Connection" button is this high.
    virtual int emptyAddButtonHeight() const = 0;
    virtual crmgrid::CardPermissions connectionPermissions(const QString& createdBy, bool hasPicture) const = 0;
    // The bill, data source and specification controls are shown (the record's stage allows
    // writes).
    virtual bool editsGridData() const = 0;
    // Runs `again` whenever a value the rules read changes, while `context` lives.
    virtual void listenGridRules(QObject* context, std::function<void()> again) = 0;
};

// A host the pages hold: null once the host's object is gone.
class GridHostRef {
public:
    GridHostRef(GridConnectionHost* host = nullptr) : host_(host), object_(host ? host->gridHostObject() : nullptr) {}
    GridConnectionHost* get() const { return object_ ? host_ : nullptr; }
    GridConnectionHost* operator->() const { return get(); }
    operator GridConnectionHost*() const { return get(); }

private:
    GridConnectionHost* host_ = nullptr;
    QPointer<QObject> object_;
};
