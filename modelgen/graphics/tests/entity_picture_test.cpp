/*
 * Checks how an entity's picture moves between the clipboard and an EntityNodeGraphic, and from
 * there to the chart's graphics library. CapturePicture fills the graphic from the clipboard;
 * HandPictureOver puts its bits back on the clipboard, gives them up and has the library add them.
 * Both take a flag that chooses between the enhanced metafile and the older metafile picture. The
 * first tests use a fake clipboard that logs its calls, so the order of opening, emptying, putting
 * and closing can be compared exactly. On Windows a fixture repeats the trip with the system
 * clipboard and a copy of the default library.
 */
#include "modelgen/graphics/entity_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/entity_node_graphic.h"
#include "chart/glib_info.h"
#include "modelgen/graphics/graphics_library.h"
#include "modelgen/graphics/tests/emf_builder.h"
#include "platform/os/clipboard.h"
#include "platform/testing/temp_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/os/library.h"
#endif

namespace {

using Bits = std::vector<std::uint8_t>;

// The tests call this again for the expected value instead of keeping a copy, so it has to give
// the same bytes on each call.
Bits Picture() {
    const std::string bytes = EmfBuilder().Box(emf::kEllipse, 0, 0, 30, 30).Bytes();
    return Bits(bytes.begin(), bytes.end());
}

// A clipboard that records what is put on it and can refuse to open.
class FakeClipboard : public tv::Clipboard {
public:
    // The attempt is logged before the answer is given, so a refused opening still shows in calls.
    bool Open(tv::WindowHandle owner) override {
        calls.push_back("Open " + std::to_string(owner));
        return opens;
    }
    void Close() override { calls.push_back("Close"); }
    // Both formats are dropped, so whatever is found after a hand-over was put there after the
    // emptying.
    bool Empty() override {
        calls.push_back("Empty");
        enhanced.reset();
        picture.reset();
        return true;
    }
    // Reading leaves no entry in calls; a capture therefore shows as just its Open and Close.
    std::optional<Bits> GetEnhancedMetafile() override { return enhanced; }
    std::optional<tv::MetafilePicture> GetMetafilePicture(tv::WindowHandle) override { return picture; }
    bool SetEnhancedMetafile(const Bits& bits) override {
        calls.push_back("SetEnhanced");
        enhanced = bits;
        return true;
    }
    bool SetMetafilePicture(const tv::MetafilePicture& value, tv::WindowHandle) override {
        calls.push_back("SetPicture");
        picture = value;
        return true;
    }

    bool opens = true;
    std::optional<Bits> enhanced;
    std::optional<tv::MetafilePicture> picture;
    std::vector<std::string> calls;
};

TEST(CapturePicture, TakesTheFormatOfTheSystem) {
    FakeClipboard clipboard;
    clipboard.enhanced = Picture();
    // Bits that differ from Picture() show by themselves which of the two formats was read.
    clipboard.picture = tv::MetafilePicture{1, 300, 400, Bits{9, 9}};
    EntityNodeGraphic graphic;

    // With false the enhanced metafile is taken, and the graphic gets no picture info although the
    // clipboard offers some in the other format.
    CapturePicture(graphic, clipboard, 42, false);
    EXPECT_EQ(graphic.GetBits(), Picture());
    EXPECT_FALSE(graphic.HasPictureInfo());
    EXPECT_EQ(clipboard.calls, (std::vector<std::string>{"Open 42", "Close"}));

    // The same graphic is captured into again: the new bits replace the earlier ones, and the
    // mapping mode and extents now come along.
    CapturePicture(graphic, clipboard, 42, true);
    EXPECT_EQ(graphic.GetBits(), (Bits{9, 9}));
    EXPECT_TRUE(graphic.HasPictureInfo());
    EXPECT_EQ(graphic.GetMappingMode(), 1);
    EXPECT_EQ(graphic.GetXExtent(), 300);
    EXPECT_EQ(graphic.GetYExtent(), 400);
}

TEST(CapturePicture, StaysEmptyWithoutAPicture) {
    FakeClipboard clipboard;
    EntityNodeGraphic graphic;
    // The graphic starts with old bits and info, so finding it empty proves that the capture
    // clears it and does not just leave it alone.
    graphic.SetBits(Bits{1});
    graphic.SetPictureInfo(1, 2, 3);
    CapturePicture(graphic, clipboard, 1, false);  // nothing on the clipboard
    EXPECT_TRUE(graphic.IsEmpty());
    EXPECT_FALSE(graphic.HasPictureInfo());

    // Now there is a picture to take, so it is the refused opening alone that keeps the graphic
    // empty.
    clipboard.enhanced = Picture();
    clipboard.opens = false;
    CapturePicture(graphic, clipboard, 1, false);
    EXPECT_TRUE(graphic.IsEmpty());
    EXPECT_EQ(clipboard.calls.back(), "Open 1");  // not closed: it was never opened
}

TEST(HandPictureOver, PutsOnlyTheSystemsFormatAndGivesTheBitsUp) {
    // mode, x and y are compared only when older is true. Without picture info of its own the
    // graphic must go out with 8, 1024 and 1024; with info, its own 1, 300 and 400 must come
    // through unchanged.
    struct Case {
        bool older;
        bool pictureInfo;
        const char* put;
        std::int32_t mode, x, y;
    } cases[] = {
        {false, false, "SetEnhanced", 0, 0, 0},
        {true, false, "SetPicture", 8, 1024, 1024},
        {true, true, "SetPicture", 1, 300, 400},
    };
    for (const Case& c : cases) {
        FakeClipboard clipboard;
        EntityNodeGraphic graphic;
        graphic.SetBits(Picture());
        if (c.pictureInfo) graphic.SetPictureInfo(1, 300, 400);
        GraphicsLibraryDll library("C:\\missing\\qvgrlib.dll");
        // The entry is built with fives in it, so the zeros expected in id and count below cannot
        // be left over from here.
        GLIB_INFO entry(5, 5, 0, 0);

        EXPECT_EQ(HandPictureOver(graphic, clipboard, 7, c.older, library, entry), 0);
        // The emptying must come before the put, or it would throw the new picture away. A single
        // put in the list also shows that the other format was not offered as well.
        EXPECT_EQ(clipboard.calls, (std::vector<std::string>{"Open 7", "Empty", c.put, "Close"}));
        if (c.older) {
            // Stops the test here if no picture was put, since the lines below dereference the
            // optional.
            ASSERT_TRUE(clipboard.picture);
            EXPECT_FALSE(clipboard.enhanced);
            EXPECT_EQ(clipboard.picture->mappingMode, c.mode);
            EXPECT_EQ(clipboard.picture->xExtent, c.x);
            EXPECT_EQ(clipboard.picture->yExtent, c.y);
            EXPECT_EQ(clipboard.picture->bits, Picture());
        } else {
            EXPECT_EQ(clipboard.enhanced, Picture());
            EXPECT_FALSE(clipboard.picture);
        }
        // The library is closed: its calls answer 0.
        EXPECT_EQ(entry.id, 0);
        EXPECT_EQ(entry.count, 0);
        EXPECT_EQ(graphic.GetSize(), 0);
        // A capacity of 0 asks for more than a cleared vector: the memory itself must have been
        // released.
        EXPECT_EQ(graphic.GetBits().capacity(), 0u);
        // Only the bits are given up; the mapping mode and extents stay with the graphic if it had
        // them.
        EXPECT_EQ(graphic.HasPictureInfo(), c.pictureInfo);

        // Handed over once: a second time puts nothing on the clipboard.
        clipboard.calls.clear();
        HandPictureOver(graphic, clipboard, 7, c.older, library, entry);
        // Not even an Open is logged: with no bits left, the clipboard and what it holds are left
        // alone.
        EXPECT_TRUE(clipboard.calls.empty());
    }
}

TEST(HandPictureOver, AClipboardThatWillNotOpenKeepsThePicture) {
    FakeClipboard clipboard;
    clipboard.opens = false;
    EntityNodeGraphic graphic;
    graphic.SetBits(Picture());
    GraphicsLibraryDll library("C:\\missing\\qvgrlib.dll");
    GLIB_INFO entry;
    HandPictureOver(graphic, clipboard, 7, false, library, entry);
    // The bits are given up only once the clipboard has been opened, so a refusal loses nothing.
    // No Empty or Close may follow the failed Open either.
    EXPECT_EQ(graphic.GetBits(), Picture());
    EXPECT_EQ(clipboard.calls, (std::vector<std::string>{"Open 7"}));
    EXPECT_EQ(entry.id, 0);
}

#ifdef _WIN32
// The real clipboard and the stand-in component: the host's copy of a shape is captured and
// handed to the chart's library.
class ClipboardRoundTrip : public testing::Test {
protected:
    // The tests add to the library, so they work on a copy in the temporary folder and leave the
    // installed file as it was. The window is made by its member initialiser, before this runs.
    void SetUp() override {
        ASSERT_TRUE(window);
        ASSERT_TRUE(CopyFileA((tv::ProgramFolder() + "glib\\tallyv.glb").c_str(), path.c_str(), FALSE));
    }
    void TearDown() override { DestroyWindow(window); }
    tv::WindowHandle Id() const { return reinterpret_cast<tv::WindowHandle>(window); }

    // What the host does when it copies a shape: a metafile drawn with GDI on the clipboard.
    Bits CopyShape() {
        // With no file name given, GDI keeps the metafile in memory.
        HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
        Ellipse(dc, 0, 0, 40, 30);
        HENHMETAFILE metafile = CloseEnhMetaFile(dc);
        // Called without a buffer, GetEnhMetaFileBits answers the size needed; the vector is made
        // that long and the second call fills it.
        Bits bits(GetEnhMetaFileBits(metafile, 0, nullptr));
        GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
        EXPECT_TRUE(OpenClipboard(window));
        // Emptying makes the window the clipboard's owner, which has to happen before data is set.
        EmptyClipboard();
        // Once this succeeds the metafile belongs to the system, so it is not deleted here, and
        // its bits had to be read beforehand.
        EXPECT_TRUE(SetClipboardData(CF_ENHMETAFILE, metafile));
        CloseClipboard();
        return bits;
    }

    // Style 0 lacks WS_VISIBLE, so the window does not appear on the screen.
    HWND window = CreateWindowA("STATIC", "picture test", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    TempFolder folder;
    // Must stay below folder: members are initialised in the order of declaration, and this one
    // uses it.
    std::string path = folder.Path("Chart.glb");
};

TEST_F(ClipboardRoundTrip, CaptureAndHandOverToTheLibrary) {
    const Bits copied = CopyShape();
    EntityNodeGraphic graphic;
    CapturePicture(graphic, Id());
    EXPECT_EQ(graphic.GetBits(), copied);

    GraphicsLibraryDll library;
    ASSERT_EQ(library.Open(Id(), path.c_str()), 1);
    GLIB_INFO entry;
    // The default library holds 20 graphics, so the one added is the 21st, and id and count agree.
    EXPECT_EQ(HandPictureOver(graphic, Id(), library, entry), 21);
    EXPECT_EQ(entry.id, 21);
    EXPECT_EQ(entry.count, 21);
    EXPECT_EQ(graphic.GetSize(), 0);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));

    // Nothing left to hand over: the library is not given the clipboard's leftovers.
    EXPECT_EQ(HandPictureOver(graphic, Id(), library, entry), 21);
    // The call above still answers 21 while id is 0, which shows that its result is the library's
    // count and not the number of the new graphic.
    EXPECT_EQ(entry.id, 0);
    EXPECT_EQ(library.GetCount(), 21);
}

TEST_F(ClipboardRoundTrip, TheOlderPictureFormatKeepsItsMappingAndExtents) {
    CopyShape();
    EntityNodeGraphic graphic;
    // CopyShape puts only the enhanced format on the clipboard; Windows converts it to the older
    // one when that is asked for.
    CapturePicture(graphic, tv::SystemClipboard(), Id(), true);
    ASSERT_FALSE(graphic.IsEmpty());
    EXPECT_TRUE(graphic.HasPictureInfo());
    // The mode and extents are chosen by that conversion, so the test carries them along and
    // compares instead of expecting fixed numbers.
    const std::int32_t mode = graphic.GetMappingMode();

    GraphicsLibraryDll library;
    ASSERT_EQ(library.Open(Id(), path.c_str()), 1);
    GLIB_INFO entry;
    HandPictureOver(graphic, tv::SystemClipboard(), Id(), true, library, entry);
    ASSERT_TRUE(OpenClipboard(window));
    // The block stays the clipboard's property: it is locked to be read and unlocked before the
    // clipboard is closed, but not freed.
    HGLOBAL block = GetClipboardData(CF_METAFILEPICT);
    ASSERT_TRUE(block);
    const auto* picture = static_cast<METAFILEPICT*>(GlobalLock(block));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->mm, mode);
    EXPECT_EQ(picture->xExt, graphic.GetXExtent());
    EXPECT_EQ(picture->yExt, graphic.GetYExtent());
    GlobalUnlock(block);
    CloseClipboard();
}

TEST_F(ClipboardRoundTrip, AnEmptyClipboardGivesNoPicture) {
    // The clipboard is shared by the whole session and may still hold a picture from an earlier
    // test, so it is emptied first.
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    CloseClipboard();
    EntityNodeGraphic graphic;
    CapturePicture(graphic, Id());
    EXPECT_TRUE(graphic.IsEmpty());
}
#endif

}  // namespace
