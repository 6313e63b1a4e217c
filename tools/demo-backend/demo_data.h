#pragma once
class FakeBackend;
// Scripts every endpoint the demo shows, with believable sample data.
void installDemoData(FakeBackend& backend);
