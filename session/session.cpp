#include "session/session.h"

namespace {
Session* g_installed = nullptr;
}

namespace tv {

Session& TheSession() {
    static Session fallback;
    return g_installed ? *g_installed : fallback;
}

void InstallSession(Session* session) { g_installed = session; }

}  // namespace tv
