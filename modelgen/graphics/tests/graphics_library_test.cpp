/*
 * Checks GraphicsLibraryDll, which loads a component and uses it to open a graphics library file,
 * count its graphics, and add or delete them. A graphic to be added travels by the clipboard, so a
 * picture is put there before AddGraphic is called. Whenever opening fails, the object must stay
 * closed and its calls must answer 0. The Windows tests edit a temporary copy of the default
 * library and open it a second time to see what was saved.
 */
#include "modelgen/graphics/graphics_library.h"

#include <gtest/gtest.h>

#include "platform/os/library.h"
#include "platform/testing/temp_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "modelgen/graphics/tests/emf_builder.h"
#include "platform/os/clipboard.h"
#endif

namespace {

// The state shared by an object that was not opened, one that failed to open and one lacking its
// component: each call may still be made, and answers 0.
void ExpectClosed(GraphicsLibraryDll& library) {
    EXPECT_FALSE(library.IsOpen());
    EXPECT_EQ(library.StripNulls(), 0);
    EXPECT_EQ(library.GetCount(), 0);
    EXPECT_EQ(library.AddGraphic(0, 1), 0);
    EXPECT_EQ(library.DeleteGraphic(1), 0);
    EXPECT_EQ(library.DeleteAll(), 0);
}

TEST(GraphicsLibraryDll, AMissingComponentLeavesTheLibraryClosed) {
    TempFolder folder;
    GraphicsLibraryDll missing((folder.Path("qvgrlib.dll")).c_str());
    EXPECT_EQ(missing.Open(0, folder.Path("Chart.glb").c_str()), 0);
    ExpectClosed(missing);
    // Closing must be harmless on a library that did not open, and when repeated.
    missing.Close();
    missing.Close();

    GraphicsLibraryDll neverOpened;
    neverOpened.Close();
    ExpectClosed(neverOpened);
}

#ifdef _WIN32
// A hidden window that can own the clipboard.
struct Window {
    Window() : handle(CreateWindowA("STATIC", "glib test", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)) {}
    ~Window() { DestroyWindow(handle); }
    tv::WindowHandle Id() const { return reinterpret_cast<tv::WindowHandle>(handle); }
    HWND handle;
};

// An ASSERT here ends only this helper; the calling test carries on and fails at its own checks.
void PutPicture(const Window& window) {
    const std::string bytes = EmfBuilder().Box(emf::kRectangle, 1, 1, 20, 20).Bytes();
    tv::Clipboard& clipboard = tv::SystemClipboard();
    ASSERT_TRUE(clipboard.Open(window.Id()));
    // Clears what others left, so that the new picture is the only thing there to be added, and
    // makes the window the clipboard's owner.
    clipboard.Empty();
    ASSERT_TRUE(clipboard.SetEnhancedMetafile(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    clipboard.Close();
}

class StandInLibrary : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFileA((tv::ProgramFolder() + "glib\\tallyv.glb").c_str(), path.c_str(), FALSE))
            << "the default library is installed beside the program";
    }
    TempFolder folder;
    // Uses folder, so it has to be declared after it.
    std::string path = folder.Path("Chart.glb");
    Window window;
};

TEST_F(StandInLibrary, OpensCountsAddsAndKeepsThePicture) {
    {
        GraphicsLibraryDll library;  // the component beside the program
        ASSERT_EQ(library.Open(window.Id(), path.c_str()), 1);
        EXPECT_TRUE(library.IsOpen());
        EXPECT_EQ(library.GetCount(), 20);
        PutPicture(window);
        library.StripNulls();
        // AddGraphic gets a window and a position but no picture, which is why PutPicture ran
        // first. The position is one past the last, 20 + 1, and the answer is 21.
        EXPECT_EQ(library.AddGraphic(window.Id(), library.GetCount() + 1), 21);
        EXPECT_EQ(library.GetCount(), 21);
        library.Close();
        EXPECT_FALSE(library.IsOpen());
        // The file now holds 21 graphics, yet a closed library answers 0, so a count of 0 does not
        // by itself mean an empty file.
        EXPECT_EQ(library.GetCount(), 0);
    }
    GraphicsLibraryDll reopened;
    ASSERT_EQ(reopened.Open(window.Id(), path.c_str()), 1);
    // A second object reads the file anew, so 21 proves that the addition was saved and not just
    // remembered by the first.
    EXPECT_EQ(reopened.GetCount(), 21);
    // The answer is 0 here although the graphic is deleted, the same as from a closed library;
    // only the count, falling from 21 to 20, tells the difference.
    EXPECT_EQ(reopened.DeleteGraphic(1), 0);
    EXPECT_EQ(reopened.GetCount(), 20);
    reopened.DeleteAll();
    EXPECT_EQ(reopened.GetCount(), 0);
}

TEST_F(StandInLibrary, AComponentLackingOneEntryPointIsNotOpened) {
    GraphicsLibraryDll partial((tv::ProgramFolder() + "qvgrlib_partial.dll").c_str());
    // The component is there, but one absent entry point is enough for Open to refuse it as a
    // whole, so no later call can meet a function that was not found.
    EXPECT_EQ(partial.Open(window.Id(), path.c_str()), 0);
    ExpectClosed(partial);
}

TEST_F(StandInLibrary, AnEditorThatCannotOpenTheFileLeavesItClosed) {
    folder.Write("Damaged.glb", "not a library");
    GraphicsLibraryDll library;
    EXPECT_EQ(library.Open(window.Id(), folder.Path("Damaged.glb").c_str()), 0);
    ExpectClosed(library);
    // The failed opening must also leave the file's contents untouched.
    EXPECT_EQ(folder.Read("Damaged.glb"), "not a library");
}

TEST(GraphicsLibraryDllLoading, OnlyTheComponentBesideTheProgramIsLoaded) {
    // A relative name would let the search order decide; it is refused.
    GraphicsLibraryDll relative("qvgrlib.dll");
    EXPECT_EQ(relative.Open(0, "C:\\x.glb"), 0);
    EXPECT_FALSE(relative.IsOpen());
}
#endif

}  // namespace
