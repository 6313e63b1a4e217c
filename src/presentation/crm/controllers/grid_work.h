#pragma once
// The grid connection work of a record, one body for every controller that records how a site is
// connected to the grid (the CRM, My Jobs): the connections, their picture, technical
// specification, yearly enjoy information and bills. A controller holds one over its own state
// groups and its own service (through `GridCalls`) and forwards each operation to it; what differs
// between the controllers (which id a call names, the texts of a refusal) is passed as `Options`.
#include "datalayers/models/crm/survey_records_fwd.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "presentation/crm/controllers/work_outcome.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class TextFieldHolder;
struct CrmGridState;
struct CrmTechnicalState;
struct CrmYearlyEnjoyState;
struct GlobalResponse;
namespace qb {
template <class T> class Rx;
}
namespace crm::bill_list { struct Datum; }

namespace gridwork {

using surveywork::Outcome;

// The calls the work makes; each controller's service serves them (the list's paging and the
// picture form's extra fields are the service's own).
class GridCalls {
public:
    virtual ~GridCalls() = default;
    virtual QCoro::Task<std::optional<crm::ConnectionListResponseModel>> connectionList(const QString& record) const = 0;
    virtual QCoro::Task<std::optional<crm::ConnectionAddResponseModel>> connectionAdd(const QString& lead,
                                                                                      const QString& name) const = 0;
    virtual QCoro::Task<std::optional<GlobalResponse>> connectionDelete(const QString& connection) const = 0;
    virtual QCoro::Task<std::optional<crm::LeadConnectionDetailTechnicalSpesificationResponseModel>> specification(
        const QString& connection) const = 0;
    virtual QCoro::Task<std::optional<GlobalResponse>> specificationUpdate(const QString& connection,
                                                                           const QString& amount, const QString& unit,
                                                                           const QString& rateId,
                                                                           const QString& phase) const = 0;
    virtual QCoro::Task<std::optional<crm::RateResponseModel>> rates() const = 0;
    virtual QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>> yearEnjoy(
        const QString& connection) const = 0;
    virtual QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>> yearEnjoyUpdate(
        const QString& connection, const QString& dataSource) const = 0;
    virtual QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> bills(
        const QString& connection) const = 0;
    virtual QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> billAdd(
        const QString& connection, const QString& date, const QString& lwbp, const QString& wbp) const = 0;
    virtual QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>> billDetail(
        const QString& connection, const QString& bill) const = 0;
    virtual QCoro::Task<std::optional<GlobalResponse>> billUpdate(const QString& connection, const QString& bill,
                                                                  const QString& date, const QString& lwbp,
                                                                  const QString& wbp) const = 0;
    virtual QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>> billDelete(
        const QString& connection, const QString& bill) const = 0;
    // The connection's picture; only `status` and `message` of the reply are read.
    virtual QCoro::Task<std::optional<GlobalResponse>> addPicture(QString lead, QString desc, QString file,
                                                                  QString connection) const = 0;
    virtual QCoro::Task<std::optional<GlobalResponse>> deletePicture(const QString& picture) const = 0;
};

// The state the work reads and writes; each points into its controller's own groups. The grid
// group is bound to the controller's open record; the technical and yearly groups to the page of
// one connection (`CrmGridState::page`), which the work opens with each page and every opening of
// the record closes. A reply writes a group only while what it was asked for is still open.
struct Groups {
    CrmGridState* grid = nullptr;
    CrmTechnicalState* technical = nullptr;
    CrmYearlyEnjoyState* yearly = nullptr;
    // Free (the user's pick outlives an opening): the picked connection picture and its description.
    qb::Rx<QString>* imageFile = nullptr;
    TextFieldHolder* descUploadSurvey = nullptr;
};

struct Ids {
    // The calls, once the controller made its service (null before).
    std::function<GridCalls*()> calls;
    // The id a new connection and a picture name, and the id the list loads.
    std::function<QString()> leadId;
    std::function<QString()> listId;
};

struct Options {
    // What a refused add and a refused specification save show in red; empty shows the reply's
    // `message`, or "An unknown network error has occurred" when none came.
    QString addRefusedText;
    QString specificationRefusedText;
    // A reply that took the add but names no new id counts as refused (no connection to open).
    bool addWithoutIdRefused = false;
    // The capacity goes out as typed; without, its "." grouping is removed first.
    bool capacityAsTyped = false;
};

class GridWork : public QObject {
public:
    GridWork(QObject* owner, Groups groups, Ids ids, Options options);

    // ---- Connections ----
    // The record's connections into `gridLeadList`; only the latest load started counts, and a
    // failure keeps the list.
    QCoro::Task<> fetchContectionList();
    // Adds `connectionName` and selects the new connection, its name field emptied; a refusal
    // keeps both and says so in red.
    QCoro::Task<Outcome> fetchConnectionAdd();
    // The add dialog's "Save": the add, then the tariff groups and the new connection's technical
    // data, then page 1. Nothing opens after a refused add or a specification that did not load.
    QCoro::Task<Outcome> submitConnectionAdd();
    QCoro::Task<Outcome> fetchConnectionDelete(QString connectionId);

    // ---- The connection's picture ----
    // The upload dialog opens with no file and an empty description.
    void openConnectionUpload();
    // Uploads `imageFile` with the description; no file sends nothing.
    QCoro::Task<Outcome> fetchSaveImageConnection(QString connectionId);
    // The same upload; the old picture is deleted only once the new one is stored (also when
    // another record opened meanwhile: the change is the user's own).
    QCoro::Task<Outcome> fetchChangeImageConnection(QString connectionId, QString oldPictureId);
    // The reply is not looked at.
    QCoro::Task<> fetchDeleteImageConnection(QString pictureId);

    // ---- Technical specification ----
    QCoro::Task<> fetchRate();
    // Loads the connection's technical data whole, or changes nothing.
    QCoro::Task<bool> fetchConnectionTechnicalSpesification(QString connectionId);
    // Selects the connection and opens page 1 once its technical data loaded (the tariff groups
    // load alongside when `loadRates`); otherwise the list stays and says so in red.
    QCoro::Task<bool> openTechnicalSpesification(QString connectionId, bool loadRates = true);
    // A tariff group chosen in the dropdown: its units, no unit chosen.
    void chooseRate(const QString& rateId);
    // Saves the page: back to the list on success; the page and its edits stay otherwise, with
    // the refusal in red. A second save while one runs is ignored.
    QCoro::Task<Outcome> fetchConnectionTechnicalSpesificationUpdate();

    // ---- Yearly enjoy information and bills ----
    // Opens the connection's page: selects it, loads its yearly enjoy information and bills, shows
    // page 2; what failed shows empty, never another connection's values.
    QCoro::Task<bool> openYearEnjoyInfo(QString connectionId);
    QCoro::Task<bool> fetchConnectionYearEnjoyInfo(QString connectionId);
    // Saves `dataSource`; a refusal says so in red.
    QCoro::Task<Outcome> fetchConnectionEditYearEnjoyInfo();
    QCoro::Task<bool> fetchConnectionBill(QString connectionId);
    QCoro::Task<Outcome> fetchConnectionAddBill();
    QCoro::Task<bool> fetchConnectionEditDetailBill(QString billId);
    // Loads the bill into the dialog's fields (`isLoadingBill` meanwhile) and only then sets
    // `billId`; false when it failed, or the page or a newer bill opened since.
    QCoro::Task<bool> openBillEdit(QString billId);
    QCoro::Task<Outcome> fetchConnectionEditBill();
    QCoro::Task<Outcome> fetchConnectionDeleteBill(QString billId);

private:
    QCoro::Task<Outcome> uploadPicture(QString connectionId, QString successText);
    QCoro::Task<bool> loadBill(QString billId, int ticket);
    void setBills(const qb::RecordTicket& page, QList<crm::bill_list::Datum> bills);
    void afterBillChange(const qb::RecordTicket& page);

    Groups groups_;
    Ids ids_;
    Options options_;
    // Loads of one page that overlap (a reload after a save): only the latest started counts.
    qb::LatestLoad yearlyLoads_;
    qb::LatestLoad billLoads_;
    qb::LatestLoad billDetailLoads_;
    // The work's own loads (the tariff groups, a save's busy flag, the end of a picture change):
    // they end with it.
    qb::Lifetime own_;
};

}  // namespace gridwork
