#include "demo_data.h"
#include "fake_backend.h"
#include "sample/bid_project_sample.h"
#include "stage_panel_samples.h"

// The records of the proposal, commission, flexilease and print pages' info panel.
void installStagePanelsDemo(FakeBackend& backend) {
    // Their stage pictures come from the demo's own picture route.
    const QString pictures = backend.baseUrl() + "stage-pictures/";
    for (const auto& s : stage_panel_samples::samples())
        backend.onJson("GET", "/api/v1/" + s.path, sample::ok(stage_panel_samples::record(s.id, pictures)));
}
