#include "demo_data.h"
#include "demo_engineering_report.h"
#include "demo_myjobs.h"
#include "fake_backend.h"
#include "sample/myjobs_sample.h"

#include <QUrl>

#include <memory>

// My Jobs: the survey jobs of the demo surveyor ("sales") in every answer and in "Survey",
// "Proposal" and "Draft", over two pages, and the installation jobs of the demo engineer ("engineer-veltaro").
// The surveyor's answers change what the lists and jobs show.
namespace {

using qb::Json;

struct JobStore {
    // The demo surveyor's answer per survey job, as it stands.
    QHash<QString, QString> answers;
};

QString jobText(const Json& j) {
    return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString();
}

// The id in the job path "/api/v1/myjob/<kind>/<id>/<action>".
QString jobPathId(const RecordedRequest& r) {
    const QStringList parts = r.path.split(u'/');
    return parts.size() > 5 ? QUrl::fromPercentEncoding(parts[5].toUtf8()) : QString();
}

ScriptedReply jobNotFound() {
    return ScriptedReply::json(Json{{"status", false}, {"message", "Data not found"}}, 404);
}

ScriptedReply jobOk(Json data) {
    return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}, {"data", std::move(data)}});
}

// The job's surveyors with the user's answer as it stands; false when the user is none of them.
bool jobApplyAnswer(Json& job, const QString& user, const JobStore& store) {
    bool assigned = false;
    for (auto& s : job["surveyors"])
        if (jobText(s["contact"]["user_id"]) == user) {
            assigned = true;
            if (user == QLatin1String(sample::kJobSurveyorUserId) && store.answers.contains(jobText(job["id"])))
                s["status"] = store.answers.value(jobText(job["id"])).toStdString();
        }
    return assigned;
}

QString jobAnswerOf(const Json& job, const QString& user) {
    for (const auto& s : job["surveyors"])
        if (jobText(s["contact"]["user_id"]) == user) return jobText(s["status"]);
    return QString();
}

bool jobMatches(const Json& job, const QString& search) {
    if (search.isEmpty()) return true;
    return jobText(job["client_name"]).contains(search, Qt::CaseInsensitive) ||
           jobText(job["lead_no"]).contains(search, Qt::CaseInsensitive);
}

// Survey job "102" is the CRM demo's lead in "Survey", whose first building the survey demo
// fills (pictures by two uploaders, subjects, a calculation): the demo surveyor has taken it.
const QString kSurveyedLeadJob = QStringLiteral("102");

// A survey job's record of `kind` ("row", "info", "detail"); "102" is written over job "2041".
Json demoSurveyJob(const QString& id, const char* kind) {
    const QString from = id == kSurveyedLeadJob ? QStringLiteral("2041") : id;
    const QByteArray k(kind);
    Json job = k == "row" ? sample::surveyJobRow(from) : k == "info" ? sample::surveyJobInfo(from)
                                                                    : sample::surveyJobDetail(from);
    if (id == kSurveyedLeadJob && job.is_object()) {
        job["id"] = id.toStdString();
        job["lead_no"] = "LD-2025-0102";
    }
    return job;
}

// Job "102" comes last, after the sample jobs keep their places.
QStringList demoSurveyJobIds() { return sample::surveyJobIds() << kSurveyedLeadJob; }

int jobPageSize(const RecordedRequest& r) {
    bool ok = false;
    const int n = r.queryValue("q_paging").toInt(&ok);
    return ok && n > 0 ? n : 50;
}

}  // namespace

void installMyJobsDemo(FakeBackend& backend) {
    auto store = std::make_shared<JobStore>();
    for (const QString& id : sample::surveyJobIds()) store->answers.insert(id, sample::surveyJobAnswer(id));
    store->answers.insert(kSurveyedLeadJob, QStringLiteral("Approved"));
    // The demo surveyor has taken job "2041" (the one the demo notification opens), so its page
    // shows the full job and the survey tabs; "2001" still waits in "Survey" for an answer.
    store->answers.insert(QStringLiteral("2041"), QStringLiteral("Approved"));
    // Page addresses name the page; the client asks by number.
    const QString base = QStringLiteral("https://api.quorbit.example/");

    backend.onHandler("GET", "/api/v1/myjob/survey/index", [store, base](const RecordedRequest& r) {
        const QString me = demoUserIdForToken(r.header("Authorization"));
        const QString status = r.queryValue("q_surveyors_status");
        const QString search = r.queryValue("q_client_name");
        Json rows = Json::array();
        for (const QString& id : demoSurveyJobIds()) {
            Json job = demoSurveyJob(id, "row");
            if (!jobApplyAnswer(job, me, *store)) continue;
            if (!status.isEmpty() && jobAnswerOf(job, me) != status) continue;
            if (!jobMatches(job, search)) continue;
            rows.push_back(std::move(job));
        }
        return jobOk(sample::jobPage(rows, base + "api/v1/myjob/survey/index", r.queryValue("page").toInt(),
                                     jobPageSize(r)));
    });
    backend.onShape("GET", "/api/v1/myjob/survey/*/show", [store](const RecordedRequest& r) {
        Json job = demoSurveyJob(jobPathId(r), "info");
        if (job.is_null()) return jobNotFound();
        jobApplyAnswer(job, demoUserIdForToken(r.header("Authorization")), *store);
        return jobOk(std::move(job));
    });
    backend.onShape("GET", "/api/v1/myjob/survey/*/edit", [store](const RecordedRequest& r) {
        Json job = demoSurveyJob(jobPathId(r), "detail");
        if (job.is_null()) return jobNotFound();
        jobApplyAnswer(job, demoUserIdForToken(r.header("Authorization")), *store);
        return jobOk(std::move(job));
    });
    // An answer counts once, and only from a surveyor of the job; job "2049" takes no approval.
    const auto answer = [store](const RecordedRequest& r, const char* to) {
        const QString id = jobPathId(r);
        if (id == u"2049" && QByteArray(to) == "Approved")
            return ScriptedReply::json(
                Json{{"status", false}, {"message", "The survey schedule of this job is closed, please contact the office"}});
        Json job = demoSurveyJob(id, "info");
        if (job.is_null()) return jobNotFound();
        const QString me = demoUserIdForToken(r.header("Authorization"));
        if (!jobApplyAnswer(job, me, *store))
            return ScriptedReply::json(Json{{"status", false}, {"message", "You are not a surveyor of this job"}}, 403);
        const QString now = jobAnswerOf(job, me);
        if (now != u"Waiting" && now != u"Accepted")
            return ScriptedReply::json(Json{{"status", false}, {"message", "This job has already been answered"}});
        if (me == QLatin1String(sample::kJobSurveyorUserId)) store->answers.insert(id, QString::fromLatin1(to));
        return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}});
    };
    backend.onShape("POST", "/api/v1/myjob/survey/*/approve",
                    [answer](const RecordedRequest& r) { return answer(r, "Approved"); });
    backend.onShape("POST", "/api/v1/myjob/survey/*/reject",
                    [answer](const RecordedRequest& r) { return answer(r, "Rejected"); });

    backend.onHandler("GET", "/api/v1/myjob/installation/index", [base](const RecordedRequest& r) {
        const QString me = demoUserIdForToken(r.header("Authorization"));
        const QString search = r.queryValue("q_client_name");
        Json rows = Json::array();
        for (const QString& id : sample::installationJobIds()) {
            Json job = sample::installationJobRow(id);
            bool mine = false;
            for (const auto& e : job["engineers"]) mine = mine || jobText(e["user_id"]) == me;
            if (mine && jobMatches(job, search)) rows.push_back(std::move(job));
        }
        if (me == QLatin1String(sample::kJobEngineerUserId))
            for (Json& job : demoreport::moreInstallationRows())
                if (jobMatches(job, search)) rows.push_back(std::move(job));
        return jobOk(sample::jobPage(rows, base + "api/v1/myjob/installation/index", r.queryValue("page").toInt(),
                                     jobPageSize(r)));
    });
    backend.onShape("GET", "/api/v1/myjob/installation/*/edit", [&backend](const RecordedRequest& r) {
        Json job = demoreport::installationJob(backend.baseUrl(), jobPathId(r));
        return job.is_null() ? jobNotFound() : jobOk(std::move(job));
    });
}
