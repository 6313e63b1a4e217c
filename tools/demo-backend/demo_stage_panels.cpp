#include "demo_data.h"
#include "fake_backend.h"
#include "sample/bid_project_sample.h"
#include "stage_panel_samples.h"

// The records of the proposal, commission, flexilease and print pages' info panel.
void installStagePanelsDemo(FakeBackend& backend) {
    // Their stage pictures come from the demo's own picture route, on the address known once the
    // back end listens.
    for (const auto& s : stage_panel_samples::samples()) {
        const QString id = s.id;
        backend.onHandler("GET", "/api/v1/" + s.path, [&backend, id](const RecordedRequest&) {
            return ScriptedReply::json(sample::ok(stage_panel_samples::record(id, backend.baseUrl() + "stage-pictures/")));
        });
    }
}
