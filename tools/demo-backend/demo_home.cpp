#include "demo_data.h"
#include "fake_backend.h"

void installHomeDemo(FakeBackend&) {}
