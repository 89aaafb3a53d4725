/*
 * Runs registry scripts through ApplyRegistryScript, with true to register and false to
 * unregister, and reads the results back from the live registry. One larger script serves the
 * tests of writing, replacing and removing keys. Short scripts of their own cover the classes root
 * and parse errors.
 */
#include "platform/win32/com/registrar.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/registry_keys.h"

namespace tv::com {
namespace {

const char kRoot[] = "Software\\TvRegistrarTest";

class RegistrarTest : public ::testing::Test {
protected:
    // An interrupted run may have left keys behind, so the tree is deleted before each test as
    // well as after it; the result is ignored, as a missing key is no error here.
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kRoot); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kRoot); }
    // Path("Plain") gives Software\TvRegistrarTest\Plain, and an empty sub gives the root itself.
    std::string Path(const std::string& sub) const { return std::string(kRoot) + (sub.empty() ? "" : "\\" + sub); }
};

// In a value, s marks text and d a DWORD, val names a value of the enclosing key, and a doubled
// quote stands for one, so 'It''s the class' is stored as It's the class. %MODULE% is filled from
// the map given to ApplyRegistryScript.
const char kScript[] = R"(
HKCU
{
    NoRemove Software
    {
        TvRegistrarTest
        {
            NoRemove Shared = s 'kept'
            {
                ForceRemove {11111111-2222-3333-4444-555555555555} = s 'It''s the class'
                {
                    LocalServer32 = s '%MODULE%'
                    val AppID = s '{AAAAAAAA-2222-3333-4444-555555555555}'
                    val Count = d 17
                    ForceRemove 'Programmable'
                }
            }
            Plain = s 'plain'
            {
                CurVer = s 'Plain.1'
            }
        }
    }
}
)";

TEST_F(RegistrarTest, RegisterWritesKeysDefaultAndNamedValuesWithSubstitutions) {
    ASSERT_EQ(ApplyRegistryScript(kScript, true, {{"MODULE", "C:\\bin\\probe.exe"}}), S_OK);
    const std::string cls = Path("Shared\\{11111111-2222-3333-4444-555555555555}");
    const struct {
        std::string path;
        const char* name;
        const char* value;
    } expected[] = {
        {Path("Shared"), nullptr, "kept"},
        {cls, nullptr, "It's the class"},
        {cls + "\\LocalServer32", nullptr, "C:\\bin\\probe.exe"},
        {cls, "AppID", "{AAAAAAAA-2222-3333-4444-555555555555}"},
        {Path("Plain\\CurVer"), nullptr, "Plain.1"},
    };
    for (const auto& e : expected) EXPECT_EQ(ValueText(HKEY_CURRENT_USER, e.path, e.name), e.value) << e.path;
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, cls + "\\Programmable"));
    DWORD count = 0, size = sizeof count;
    // RRF_RT_REG_DWORD refuses other types, so this also checks that d 17 was stored as a DWORD
    // rather than as text.
    EXPECT_EQ(::RegGetValueA(HKEY_CURRENT_USER, cls.c_str(), "Count", RRF_RT_REG_DWORD, nullptr, &count, &size), ERROR_SUCCESS);
    EXPECT_EQ(count, 17u);
}

TEST_F(RegistrarTest, ForceRemoveReplacesWhatWasThereOnRegisterAndRemovesItWholeOnUnregister) {
    const std::string cls = Path("Shared\\{11111111-2222-3333-4444-555555555555}");
    // Stale is not in the script, so it is the ForceRemove on its parent that has to make it
    // vanish.
    HKEY stale = nullptr;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, (cls + "\\Stale").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &stale, nullptr);
    ::RegCloseKey(stale);
    ASSERT_EQ(ApplyRegistryScript(kScript, true, {}), S_OK);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, cls + "\\Stale"));
    EXPECT_EQ(ValueText(HKEY_CURRENT_USER, cls + "\\LocalServer32", nullptr), "%MODULE%");  // unknown names stay

    // Something foreign under a plain key keeps that key; under a ForceRemove key it goes too.
    HKEY foreign = nullptr;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, Path("Plain\\Foreign").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &foreign, nullptr);
    ::RegCloseKey(foreign);
    ::RegCreateKeyExA(HKEY_CURRENT_USER, (cls + "\\Programmable\\Extra").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &foreign, nullptr);
    ::RegCloseKey(foreign);

    ASSERT_EQ(ApplyRegistryScript(kScript, false, {}), S_OK);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, cls));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Path("Shared")));           // NoRemove
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Path("Plain\\CurVer")));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Path("Plain\\Foreign")));    // not ours
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Path("Plain")));             // still holds it
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software"));
    // Unregistering again finds nothing to do and succeeds.
    EXPECT_EQ(ApplyRegistryScript(kScript, false, {}), S_OK);
}

TEST_F(RegistrarTest, ClassesRootMeansTheMachinesClasses) {
    // HKCR is written below Software\Classes of HKEY_LOCAL_MACHINE and read back both there and
    // through the merged HKEY_CLASSES_ROOT view. The fixture does not cover these keys; the
    // unregister call below removes them.
    const char script[] = "HKCR { TvRegistrarTest.Probe = s 'Probe' { CLSID = s '{11111111-2222-3333-4444-555555555555}' } }";
    ASSERT_EQ(ApplyRegistryScript(script, true, {}), S_OK);
    EXPECT_EQ(ValueText(HKEY_LOCAL_MACHINE, "Software\\Classes\\TvRegistrarTest.Probe", nullptr), "Probe");
    EXPECT_EQ(ValueText(HKEY_CLASSES_ROOT, "TvRegistrarTest.Probe\\CLSID", nullptr), "{11111111-2222-3333-4444-555555555555}");
    ASSERT_EQ(ApplyRegistryScript(script, false, {}), S_OK);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Classes\\TvRegistrarTest.Probe"));
}

TEST_F(RegistrarTest, AScriptThatDoesNotParseChangesNothing) {
    // The faults are, in order, an open quote, a missing brace, an unknown root, an unknown value
    // type, a DWORD that is no number, a backslash in a key name and a type without a value.
    const char* bad[] = {
        "HKCU { NoRemove Software { TvRegistrarTest { A = s 'unterminated } } }",
        "HKCU { NoRemove Software { TvRegistrarTest { A = s 'x' { B } } }",  // missing close
        "HKXX { A }",
        "HKCU { NoRemove Software { TvRegistrarTest { A = q 'x' } } }",
        "HKCU { NoRemove Software { TvRegistrarTest { A = d 'twelve' } } }",
        "HKCU { NoRemove Software { TvRegistrarTest { 'A\\B' } } }",
        "HKCU { NoRemove Software { TvRegistrarTest { A = s } } }",
    };
    for (const char* script : bad) {
        EXPECT_EQ(ApplyRegistryScript(script, true, {}), DISP_E_EXCEPTION) << script;
        // Where the fault follows a valid start, such as A = s 'x', the absent root key shows that
        // nothing of the valid part was left behind.
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kRoot)) << script;
    }
    EXPECT_EQ(ApplyRegistryScript(nullptr, true, {}), DISP_E_EXCEPTION);
}

}  // namespace
}  // namespace tv::com
