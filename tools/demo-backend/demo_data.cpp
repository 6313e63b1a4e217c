#include "demo_data.h"

void installDemoData(FakeBackend& backend) {
    installLoginDemo(backend);
    installHomeDemo(backend);
    installChatDemo(backend);
}
