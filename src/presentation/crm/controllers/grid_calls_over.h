/*
 * Lets `GridWork` run on different service classes that need no common base. `callsOver` joins a
 * service and a table of its member functions into a `GridCalls`, and each override looks up its
 * entry and calls it on that service. The service's task goes back to the caller as it is, except
 * in `addPicture`, which awaits the reply and converts it. Table entries are not checked for null,
 * so each one must be filled before its call is used.
 */
#pragma once
// A service as the calls of the shared grid work: each controller names its service's member
// functions once (crm_controller.cpp, myjobs_controller_grid.cpp); the reply records must be
// complete where the table is made.
#include "presentation/crm/controllers/grid_work.h"

#include <memory>

namespace gridwork {

// `PictureReply` is a parameter because it is the one reply type that may differ between services;
// it needs a `status` and a `message` that can fill a `GlobalResponse`. The other signatures must
// match exactly, `const` included, or the table does not compile.
template <class Service, class PictureReply>
struct CallTable {
    // Named for their shape, one or two strings in and an optional record out. Writes such as
    // `remove` and `add` use them too.
    template <class R> using Read = QCoro::Task<std::optional<R>> (Service::*)(const QString&) const;
    template <class R> using ReadTwo = QCoro::Task<std::optional<R>> (Service::*)(const QString&, const QString&) const;
    Read<crm::ConnectionListResponseModel> list;
    ReadTwo<crm::ConnectionAddResponseModel> add;
    // Has the same type as `deletePicture`, as `billDetail` has with `billDelete` and
    // `specificationUpdate` with `billUpdate`. Swapping the two of a pair still compiles and sends
    // the wrong request, so check these entries by name.
    Read<GlobalResponse> remove;
    Read<crm::LeadConnectionDetailTechnicalSpesificationResponseModel> specification;
    QCoro::Task<std::optional<GlobalResponse>> (Service::*specificationUpdate)(
        const QString&, const QString&, const QString&, const QString&, const QString&) const;
    QCoro::Task<std::optional<crm::RateResponseModel>> (Service::*rates)() const;
    Read<crm::LeadConnectionDetailYearEnjoyResponseModel> yearEnjoy;
    ReadTwo<crm::LeadConnectionDetailYearEnjoyResponseModel> yearEnjoyUpdate;
    Read<crm::LeadConnectionDetailBillResponseModel> bills;
    QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> (Service::*billAdd)(
        const QString&, const QString&, const QString&, const QString&) const;
    ReadTwo<crm::LeadConnectionEditDetailBillResponseModel> billDetail;
    QCoro::Task<std::optional<GlobalResponse>> (Service::*billUpdate)(const QString&, const QString&, const QString&,
                                                                      const QString&, const QString&) const;
    ReadTwo<crm::LeadConnectionEditDetailBillResponseModel> billDelete;
    QCoro::Task<std::optional<PictureReply>> (Service::*addPicture)(const QString&, const QString&, const QString&,
                                                                   const QString&) const;
    Read<GlobalResponse> deletePicture;
};

template <class Service, class PictureReply>
class ServiceGridCalls final : public GridCalls {
public:
    ServiceGridCalls(const Service& service, CallTable<Service, PictureReply> table) : s_(service), t_(table) {}

    QCoro::Task<std::optional<crm::ConnectionListResponseModel>> connectionList(const QString& record) const override {
        // `.*` binds more loosely than a call, so the outer parentheses are required; `t_.list` is
        // read first and then applied to `s_`. With no `co_await` here, `record` reaches the
        // service as the caller's own reference and must live as long as the service reads it.
        // `GridWork` keeps such strings in its coroutine until the reply.
        return (s_.*t_.list)(record);
    }
    QCoro::Task<std::optional<crm::ConnectionAddResponseModel>> connectionAdd(const QString& lead,
                                                                              const QString& name) const override {
        // The reply's data carries the new connection's id, which `GridWork` needs to open its
        // specification.
        return (s_.*t_.add)(lead, name);
    }
    QCoro::Task<std::optional<GlobalResponse>> connectionDelete(const QString& connection) const override {
        return (s_.*t_.remove)(connection);
    }
    QCoro::Task<std::optional<crm::LeadConnectionDetailTechnicalSpesificationResponseModel>> specification(
        const QString& connection) const override {
        return (s_.*t_.specification)(connection);
    }
    QCoro::Task<std::optional<GlobalResponse>> specificationUpdate(const QString& connection, const QString& amount,
                                                                   const QString& unit, const QString& rateId,
                                                                   const QString& phase) const override {
        // Five strings in a row: the compiler can't catch a swapped `unit` and `rateId`, so keep
        // this order in the table's function as well.
        return (s_.*t_.specificationUpdate)(connection, amount, unit, rateId, phase);
    }
    QCoro::Task<std::optional<crm::RateResponseModel>> rates() const override { return (s_.*t_.rates)(); }
    QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>> yearEnjoy(
        const QString& connection) const override {
        return (s_.*t_.yearEnjoy)(connection);
    }
    QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>> yearEnjoyUpdate(
        const QString& connection, const QString& dataSource) const override {
        return (s_.*t_.yearEnjoyUpdate)(connection, dataSource);
    }
    QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> bills(
        const QString& connection) const override {
        return (s_.*t_.bills)(connection);
    }
    QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> billAdd(
        const QString& connection, const QString& date, const QString& lwbp, const QString& wbp) const override {
        // Although the reply is a bill list record, `GridWork` takes only its status and message
        // and then loads the list again through `bills`.
        return (s_.*t_.billAdd)(connection, date, lwbp, wbp);
    }
    QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>> billDetail(
        const QString& connection, const QString& bill) const override {
        return (s_.*t_.billDetail)(connection, bill);
    }
    QCoro::Task<std::optional<GlobalResponse>> billUpdate(const QString& connection, const QString& bill,
                                                          const QString& date, const QString& lwbp,
                                                          const QString& wbp) const override {
        return (s_.*t_.billUpdate)(connection, bill, date, lwbp, wbp);
    }
    QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>> billDelete(
        const QString& connection, const QString& bill) const override {
        // Answers with the same record type as `billDetail`, of which `GridWork` reads just the
        // outcome.
        return (s_.*t_.billDelete)(connection, bill);
    }
    // Strings come by value here, unlike in the other overrides, because this is a coroutine
    // itself: its frame must own them while the service's upload holds references to them.
    QCoro::Task<std::optional<GlobalResponse>> addPicture(QString lead, QString desc, QString file,
                                                          QString connection) const override {
        // The pointer copied first and the task named, not read from a member inside the call or
        // awaited as a temporary: GCC 12 under the sanitizers calls such a pointer on a null object.
        const auto add = t_.addPicture;
        auto upload = (s_.*add)(lead, desc, file, connection);
        const auto reply = co_await upload;  // unguarded: the upload's own reply, passed on
        // A missing reply stays missing, so `GridWork` sees a failure without a message rather
        // than an answer from the server.
        if (!reply) co_return std::nullopt;
        // Only status and message are kept, which is all `GridWork` reads of an upload. Nothing
        // after the await touches `s_` or `t_`.
        co_return GlobalResponse{reply->status, reply->message};
    }
    QCoro::Task<std::optional<GlobalResponse>> deletePicture(const QString& picture) const override {
        return (s_.*t_.deletePicture)(picture);
    }

private:
    // Borrowed, not owned: the service must outlive this object.
    const Service& s_;
    CallTable<Service, PictureReply> t_;
};

// `Service` is deduced from both arguments, which must agree. The result hides both template
// types, so `GridWork` depends on `GridCalls` alone.
template <class Service, class PictureReply>
std::unique_ptr<GridCalls> callsOver(const Service& service, CallTable<Service, PictureReply> table) {
    return std::make_unique<ServiceGridCalls<Service, PictureReply>>(service, table);
}

}  // namespace gridwork
