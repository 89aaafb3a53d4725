/*
 * Checks the rules behind the exchange dialog without opening a window: which section page holds
 * which ExportFilter flag, how a page's boxes are filled from the settings and stored back, which
 * file type goes with an extension, and when a typed file name is accepted. The page table is
 * tested against real ExportFilter objects, so table and filter have to agree on the section of a
 * flag. The file name check takes its folder and file lookups as callbacks, so two sets of strings
 * can play the disk, and it rewrites the FILE_PATH it is given.
 */
#include "exchange/export_dialog_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace tv::exchange;

TEST(ExportDialogRules, SixPagesEachWithItsSectionsFlags) {
    const std::vector<SectionPage>& pages = SectionPages();
    ASSERT_EQ(pages.size(), 6u);
    const SectionPageKind kinds[] = {SectionPageKind::Activity, SectionPageKind::Entity,  SectionPageKind::Resource,
                                     SectionPageKind::Storage,  SectionPageKind::Arrival, SectionPageKind::Routing};
    // Collects flags across all pages, so insert().second fails for a flag shown twice; the set of
    // box kinds starts anew on each page because kinds may recur on other pages.
    std::set<int> flags;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].kind, kinds[i]);
        std::set<SectionBoxKind> boxes;
        for (const SectionBox& box : pages[i].boxes) {
            EXPECT_TRUE(flags.insert(box.flag).second) << box.flag;
            EXPECT_TRUE(boxes.insert(box.kind).second) << i << " " << box.flag;
            // Each box's flag belongs to its page's section.
            ExportFilter one(0);
            one.Set(box.flag, 1);
            EXPECT_TRUE((one.*pages[i].anySet)()) << i << " " << box.flag;
        }
    }
    // No flag was repeated, so reaching kFlagCount means that every flag has a box on some page.
    EXPECT_EQ(flags.size(), static_cast<std::size_t>(ExportFilter::kFlagCount));
    EXPECT_EQ(pages[2].boxes[1].kind, SectionBoxKind::Availability);
    EXPECT_EQ(pages[2].boxes[1].flag, ExportFilter::ResourceAvailability);
    EXPECT_EQ(pages[4].boxes[2].kind, SectionBoxKind::Name);
    EXPECT_EQ(pages[5].boxes[2].kind, SectionBoxKind::Cost);
    EXPECT_EQ(pages[5].boxes[2].flag, ExportFilter::RoutingCost);
}

TEST(ExportDialogRules, APagesBoxesFromTheSettingsAndBack) {
    const SectionPage& activity = SectionPages()[0];
    ExportFilter settings(1);
    PageBoxes all = BoxesFromSettings(activity, settings);
    EXPECT_EQ(all.all, 1);
    EXPECT_EQ(all.boxes, std::vector<int>(6, 1));
    // Cost is the fourth box of the activity page, so index 3 turns to 0 and the "all" box goes
    // off with it.
    settings.SetActivityCost(0);
    PageBoxes some = BoxesFromSettings(activity, settings);
    EXPECT_EQ(some.all, 0);
    EXPECT_EQ(some.boxes, (std::vector<int>{1, 1, 1, 0, 1, 1}));
    ExportFilter none(0);
    EXPECT_EQ(BoxesFromSettings(activity, none).boxes, std::vector<int>(6, 0));

    some.boxes[0] = 0;
    BoxesToSettings(activity, some, settings);
    EXPECT_EQ(settings.GetActivityGeneral(), 0);
    EXPECT_EQ(settings.GetActivityCost(), 0);
    EXPECT_EQ(settings.GetActivityShift(), 1);
    // The "all" box wins over the single ones: boxes 0 and 3 are still 0 here, yet the whole
    // section ends up set.
    some.all = 1;
    BoxesToSettings(activity, some, settings);
    EXPECT_TRUE(settings.AllSetActivity());
}

TEST(ExportDialogRules, FileTypesOfTheFileDialog) {
    ExportFilter settings(1);
    EXPECT_STREQ(BrowseFilter(settings), "Excel Files (*.xls)|*.xls|Access Files (*.mdb)|*.mdb|All Files (*.*)|*.*||");
    EXPECT_EQ(FileTypeOfExtension(settings, "mdb", 0), 1);
    EXPECT_EQ(FileTypeOfExtension(settings, "xls", 1), 0);
    // The extension is compared with its case, so "MDB" is not found and the third argument comes
    // back as the default.
    EXPECT_EQ(FileTypeOfExtension(settings, "MDB", 0), 0);
    EXPECT_EQ(FileTypeOfExtension(settings, "txt", 1), 1);
    EXPECT_EQ(ExchangeDialogHelpId(1), 113);
    EXPECT_EQ(ExchangeDialogHelpId(0), 111);
}

TEST(ExportDialogRules, TheChecksOfOk) {
    std::set<std::string> folders = {"C:\\Data", "D:\\Work"};
    std::set<std::string> files = {"C:\\Data\\plant.xls"};
    // Both lookups capture their set by reference, so folders and files inserted further down
    // count in later checks.
    auto isFolder = [&](const CString& f) { return folders.count(f.str()) > 0; };
    auto exists = [&](const CString& f) { return files.count(f.str()) > 0; };

    FILE_PATH path(CString("C:\\Data\\plant.xls"));
    FileNameAnswer answer = CheckExchangeFileName(path, "C:\\Data\\plant.xls", "D:\\Work", isFolder, exists);
    EXPECT_EQ(answer.check, FileNameCheck::Ok);
    EXPECT_TRUE(answer.fileExists);

    // A bare name keeps the folder the path had; a path that never had one takes the current.
    answer = CheckExchangeFileName(path, "other.mdb", "D:\\Work", isFolder, exists);
    EXPECT_STREQ(path.GetPath(), "C:\\Data\\other.mdb");
    EXPECT_FALSE(answer.fileExists);
    FILE_PATH bare;
    answer = CheckExchangeFileName(bare, "new.xls", "D:\\Work", isFolder, exists);
    EXPECT_EQ(answer.check, FileNameCheck::Ok);
    EXPECT_STREQ(bare.GetPath(), "D:\\Work\\new.xls");
    FILE_PATH atRoot;
    // The root is looked up as "C:" without its backslash, and the joined path still has just one
    // separator.
    folders.insert("C:");
    EXPECT_EQ(CheckExchangeFileName(atRoot, "new.xls", "C:\\", isFolder, exists).check, FileNameCheck::Ok);
    EXPECT_STREQ(atRoot.GetPath(), "C:\\new.xls");

    EXPECT_EQ(CheckExchangeFileName(path, "E:\\Nowhere\\plant.xls", "D:\\Work", isFolder, exists).check,
              FileNameCheck::InvalidFolder);
    // A path that exists as a file does not count as a folder.
    files.insert("C:\\Data\\file");
    EXPECT_EQ(CheckExchangeFileName(path, "C:\\Data\\file\\plant.xls", "D:\\Work", isFolder, exists).check,
              FileNameCheck::InvalidFolder);

    FILE_PATH kept(CString("C:\\Data\\plant.xls"));
    EXPECT_EQ(CheckExchangeFileName(kept, CString('x', 513), "D:\\Work", isFolder, exists).check, FileNameCheck::TooLong);
    EXPECT_STREQ(kept.GetPath(), "C:\\Data\\plant.xls");
    // The folder part has 8 characters, so 8 + 504 = 512 is still accepted, while the 513 above
    // are refused and leave the path alone.
    EXPECT_EQ(CheckExchangeFileName(kept, "C:\\Data\\" + CString('x', 504), "D:\\Work", isFolder, exists).check,
              FileNameCheck::Ok);
}

}  // namespace
