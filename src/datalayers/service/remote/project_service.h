#pragma once
// The REST client of approved and direct projects: the list, one project, the export, storing
// and updating a direct project, stage and cover pictures, and the flexilease rate table.
#include "datalayers/service/local/cache_manager.h"
#include "platform/call_frame.h"

#include <QCoroTask>
#include <QStringList>

struct GlobalResponse;
struct ExportModelResponse;
namespace project::project_list { struct ProjectListResponseModel; }
namespace project::project_detail { struct ProjectDetailResponseModel; }
namespace project::add_project_direct { struct AddProjectDirectResponse; struct AddProjectStoredReply; }
namespace bid::rate_flexilease { struct BidRateFlexileaseResponse; }

namespace project {

// The values of the direct project form as the caller prepared them (separators already taken
// out). The store sends no `electricalUse` and no `projectSub`; the update sends no `totalFinal`.
struct DirectProjectValues {
    QString contactId;
    QString contactAddressId;
    QString category;
    QString type;
    QString clientName;
    QString electricalUse;
    QString desc;
    QString estimatedMonthlyBill;
    QString projectName;
    QString projectDate;  // "yyyy-MM-dd"
    QString projectStatus;
    bool hasSystemData = false;
    QString totalFinal;
    QString projectNo;
    QString capacity;
    QString storageCapacity;
    QString groupId;
    QString projectSub;
    QString contractNo;
    QString systemType;
    QString amountFinal;
    QString vat;
};

// The JSON bodies, key by key in the server's order.
qb::Json storeBody(const DirectProjectValues& v);
qb::Json updateBody(const DirectProjectValues& v);

}  // namespace project

class ProjectService : public CacheManager {
public:
    explicit ProjectService(QString urlApps) : urlApps(std::move(urlApps)) {}

    const QString urlApps;

    // The client name goes out as the client name and as the project number.
    QCoro::Task<std::optional<project::project_list::ProjectListResponseModel>> fetchProjectList(
        const QString& role, const QString& clientName = QString(), int page = 1, int qPaging = 50,
        const QString& sortBy = QString(), const QString& sortType = QString()) const;
    QCoro::Task<std::optional<project::project_detail::ProjectDetailResponseModel>> fetchProjectDetail(
        const QString& id) const;
    QCoro::Task<std::optional<bid::rate_flexilease::BidRateFlexileaseResponse>> fetchFlexileaseRate() const;
    QCoro::Task<std::optional<project::add_project_direct::AddProjectStoredReply>> fetchAddProject(
        const project::DirectProjectValues& values) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchUpdateProject(const QString& id,
                                                                  const project::DirectProjectValues& values) const;
    // One "images[]" part per file, in order; none sends the six fields alone.
    QCoro::Task<std::optional<GlobalResponse>> fetchAddImageProject(const QString& projectId, const QString& category,
                                                                    const QString& categorySub, const QString& desc,
                                                                    const QStringList& files,
                                                                    const QString& date) const;
    // The record's cover; the part is labelled image/png whatever the picture is.
    QCoro::Task<std::optional<GlobalResponse>> fetchAddImageSingle(const QString& recordId, const QString& file) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchDeleteImageProject(const QString& id) const;
    QCoro::Task<std::optional<ExportModelResponse>> fetchExportProject(const QString& role, const QString& sortType,
                                                                       const QString& sortBy) const;

    // The list and the detail report a failure before a reply; the others are silent.
    qb::CallFrame alerting() const;
    qb::CallFrame silent() const;
};
