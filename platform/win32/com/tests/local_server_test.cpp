// The tests' class as a registered local server: created through COM by its ProgID, called across
// processes, and registered and removed by the server's own switches.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/com/tests/com_test_support.h"
#include "platform/testing/registry_keys.h"

#include <tlhelp32.h>

namespace tv::com::testing {
namespace {

const char kClsidKey[] = "Software\\Classes\\CLSID\\{6C1B2A13-5E3D-4C7B-9A41-2F0D9E8B7A01}";

DWORD RunServer(const char* argument) {
    std::string line = std::string("\"Z:") + TV_PROBE_SERVER + "\" " + argument;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 0xFFFFFFFF;
    ::WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 0xFFFFFFFE;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return code;
}

// Processes of the test server now running.
int ServerProcesses() {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry)) {
        if (::lstrcmpiA(entry.szExeFile, "tv_probe_server.exe") == 0) ++count;
    }
    ::CloseHandle(snapshot);
    return count;
}

bool WaitForNoServer() {
    for (int i = 0; i < 100; ++i) {
        if (ServerProcesses() == 0) return true;
        ::Sleep(50);
    }
    return false;
}

IProbe* CreateRemoteProbe() {
    CLSID clsid = {};
    EXPECT_EQ(::CLSIDFromProgID(L"TvProbe.Probe", &clsid), S_OK);
    EXPECT_TRUE(::IsEqualCLSID(clsid, CLSID_Probe));
    IProbe* probe = nullptr;
    EXPECT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IProbe, reinterpret_cast<void**>(&probe)), S_OK);
    return probe;
}

TEST(LocalServerTest, ObjectsOfTheRegisteredServerWorkAcrossProcessesWithEvents) {
    IProbe* probe = CreateRemoteProbe();
    ASSERT_NE(probe, nullptr);
    long locks = 0;
    ASSERT_EQ(probe->get_LockCount(&locks), S_OK);
    EXPECT_EQ(locks, 1);  // counted in the server, not here
    EXPECT_EQ(TheModule().GetLockCount(), 0);

    Bstr name("remote");
    EXPECT_EQ(probe->put_Name(name.get()), S_OK);
    Bstr back;
    EXPECT_EQ(probe->get_Name(back.out()), S_OK);
    EXPECT_STREQ(back.Text(), "remote");

    VARIANT held;
    V_VT(&held) = VT_I4;
    V_I4(&held) = 40;
    VARIANT two;
    V_VT(&two) = VT_BSTR;
    V_BSTR(&two) = ToBstr("2");
    Variant sum;
    ASSERT_EQ(CallByName(probe, L"Add", DISPATCH_METHOD, {held, two}, sum.out()), S_OK);
    EXPECT_DOUBLE_EQ(V_R8(&sum.get()), 42.0);
    ::VariantClear(&two);

    // The error text set in the server reaches this process with the late-bound call, and the
    // server says its interface sets error information. (Wine does not carry the error object
    // back with a call through the vtable.)
    EXPECT_EQ(probe->Fail(), E_FAIL);
    CallFailure failure = FailingCall(probe, L"Fail");
    EXPECT_EQ(failure.result, DISP_E_EXCEPTION);
    EXPECT_EQ(failure.scode, E_FAIL);
    EXPECT_EQ(failure.text, "The probe failed on purpose.");
    ISupportErrorInfo* support = nullptr;
    ASSERT_EQ(probe->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support)), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IProbe), S_OK);
    support->Release();

    IConnectionPointContainer* container = nullptr;
    ASSERT_EQ(probe->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
    IConnectionPoint* point = nullptr;
    ASSERT_EQ(container->FindConnectionPoint(DIID_DProbeEvents, &point), S_OK);
    PingSink sink;
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    EXPECT_EQ(probe->Fire(9), S_OK);
    ASSERT_EQ(sink.pings.size(), 1u);
    EXPECT_EQ(sink.pings[0].value, 9);
    EXPECT_EQ(sink.pings[0].text, "remote");
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    point->Release();
    container->Release();
    EXPECT_EQ(ServerProcesses(), 1);
    probe->Release();
    // The last object gone, the server's lock count falls to zero and it ends.
    EXPECT_TRUE(WaitForNoServer());
}

TEST(LocalServerTest, UnregisterRemovesTheClassButKeepsTheClsidKeyAndRegisterRestoresIt) {
    ASSERT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kClsidKey));
    EXPECT_EQ(RunServer("/UnregServer"), 0u);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kClsidKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Classes\\TvProbe.Probe"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Classes\\TvProbe.Probe.1"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Classes\\CLSID"));
    ITypeLib* lib = nullptr;
    EXPECT_TRUE(FAILED(::LoadRegTypeLib(LIBID_TvProbeLib, 1, 0, 0, &lib)));

    EXPECT_EQ(RunServer("-RegServer"), 0u);
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kClsidKey) + "\\Programmable"));
    char server[MAX_PATH] = {};
    DWORD size = sizeof server;
    ASSERT_EQ(::RegGetValueA(HKEY_LOCAL_MACHINE, (std::string(kClsidKey) + "\\LocalServer32").c_str(), nullptr,
                             RRF_RT_REG_SZ, nullptr, server, &size),
              ERROR_SUCCESS);
    const std::string line = server;
    EXPECT_NE(line.find("tv_probe_server.exe"), std::string::npos);
    // Quoted, so that a folder with spaces cannot make it another program's command line.
    EXPECT_TRUE(line.size() > 2 && line.front() == '"' && line.back() == '"') << line;
    ASSERT_EQ(::LoadRegTypeLib(LIBID_TvProbeLib, 1, 0, 0, &lib), S_OK);
    lib->Release();
    IProbe* probe = CreateRemoteProbe();
    ASSERT_NE(probe, nullptr);
    probe->Release();
}

}  // namespace
}  // namespace tv::com::testing
