#include "demo_data.h"
#include "fake_backend.h"

void installLoginDemo(FakeBackend& backend) {
    backend.onJson("GET", "/api/updater/adminveltaro", {{"status", true}, {"message", "OK"}, {"data", {{"version", "1.0.0"}}}});
}
