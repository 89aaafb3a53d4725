// The local server of the tests' class: /RegServer and /UnregServer register or remove it; started
// by COM it serves objects until the last one is released.
#include "platform/win32/com/local_server.h"
#include "platform/win32/com/tests/probe.h"

int main() {
    using namespace tv::com;
    return ServeLocalServer(testing::ProbeClassTable(), [](bool reg) {
        return reg ? TheModule().RegisterServer(true) : TheModule().UnregisterServer(true);
    });
}
