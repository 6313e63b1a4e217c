// Decoding a 50-row survey job page and an installation job with 100 cost lines and 200 pictures
// into records, against parsing the same bytes alone.
#include "datalayers/models/myjobs/myjobs_installation_detail_response.h"
#include "datalayers/models/myjobs/myjobs_survey_list_response.h"
#include "decode_ratio.h"
#include "sample/bid_project_sample.h"
#include "sample/myjobs_sample.h"

#include <QCoreApplication>

namespace {

// Makes one row per sample id, so the check for 50 rows in main holds only while the sample lists
// 50 ids.
QByteArray surveyJobPage() {
    qb::Json rows = qb::Json::array();
    for (const QString& id : sample::surveyJobIds()) rows.push_back(sample::surveyJobRow(id));
    return QByteArray::fromStdString(
        sample::ok(sample::jobPage(rows, "https://api.quorbit.example/api/v1/myjob/survey/index", 1, 50)).dump());
}

// The 100 and 200 here must stay in step with the sizes main checks after decoding.
QByteArray largeInstallationJob() {
    return QByteArray::fromStdString(sample::ok(sample::installationJobDetail("1977", 100, 200)).dump());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Both results are stored before they are combined, so the second measurement runs even if the
    // first one fails. The check tests that data is present before reading its size.
    const bool list = measureDecode<myjobs::MyJobsSurveyListResponse>(
        "50-row survey job page", surveyJobPage(), 40, [](const auto& r) { return r.data && r.data->data.size() == 50; });
    const bool detail = measureDecode<myjobs::MyJobsInstallationDetailResponse>(
        "installation job, 100 cost lines, 200 + 200 pictures", largeInstallationJob(), 40, [](const auto& r) {
            return r.data && r.data->costs.size() == 100 && r.data->imageInstallations.size() == 200;
        });
    return list && detail ? 0 : 1;
}
