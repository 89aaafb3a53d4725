// The type library the program carries, against the class table.
#include <gtest/gtest.h>

#include "automation/class_table.h"
#include "automation/win32/testing/type_library_check.h"
#include "automation/win32/tests/automation_test_support.h"
#include "platform/win32/com/com_module.h"

namespace tv::automation::testing {
namespace {

class TypeLibraryTest : public ::testing::Test {
protected:
    // Reaches the library through the type info the module gives for one class, so the tests
    // examine what the module itself serves.
    void SetUp() override {
        ITypeInfo* any = nullptr;
        UINT index = 0;
        // A failed ASSERT leaves SetUp at once, so the calls below never run on a null pointer.
        ASSERT_EQ(tv::com::TheModule().GetTypeInfo(GuidOf(FindClass("Application")->iid), &any), S_OK);
        any->GetContainingTypeLib(&lib, &index);
        // The library returned by GetContainingTypeLib carries its own reference, so the type info
        // can go now.
        any->Release();
        ASSERT_NE(lib, nullptr);
    }
    void TearDown() override {
        // TearDown runs even after SetUp failed, when lib may still be null.
        if (lib) lib->Release();
    }
    ITypeLib* lib = nullptr;
};

TEST_F(TypeLibraryTest, TheLibraryCarriesItsNameVersionLocaleAndHelp) { ExpectLibraryAttributes(lib); }

TEST_F(TypeLibraryTest, EveryClassAndMemberOfTheTableIsThereWithItsDispidKindAndParameters) {
    ExpectEveryClassAndMember(lib);
}

TEST_F(TypeLibraryTest, TheApplicationIsAPredeclaredApplicationObjectWithItsEventInterfaces) {
    ExpectApplicationClassAndEvents(lib);
}

}  // namespace
}  // namespace tv::automation::testing
