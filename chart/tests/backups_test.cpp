/*
 * Tests the rolling backups of a chart: each one copies the data file and the chart file under a
 * name derived from the clock and records the pair in an ini file beside them. The fixture
 * supplies a temporary folder, a settable clock and services that record what the user would have
 * been told. A typical test writes files, runs backups while moving the clock, then checks the
 * folder, the ini entries and the list that a fresh TBkInfo loads. Trimming shows once a TBkInfo
 * is destroyed, so several tests put one in an inner scope before reading the ini.
 */
#include "chart/backups.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "chart/chart.h"
#include "chart/host_chart_ref.h"
#include "platform/cfile.h"
#include "platform/os/system.h"
#include "platform/testing/following_clock.h"
#include "platform/testing/recording_services.h"
#include "platform/testing/temp_folder.h"

namespace {

// Only the low 16 bits reach the name, as four lower-case hex digits: 0x5F001234 & 0xFFFF is
// 0x1234.
constexpr std::int64_t kClock = 0x5F001234;  // backups of this second are named zBk1234

// Puts a plant.qvd and plant.flo pair on disk before each test and gives it short ways to run a
// backup and read an ini entry.
class BackupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteChart("plant", "flo");
    }

    void WriteChart(const std::string& base, const std::string& extension) {
        // Each text names its role and base, so a copy or restore that mixed up data and chart
        // would be seen.
        folder.Write(base + ".qvd", "data of " + base);
        folder.Write(base + "." + extension, "chart of " + base);
    }
    std::unique_ptr<CHART> MakeChart(const std::string& file = "plant.flo") {
        return std::make_unique<CHART>(folder.Path(file).c_str());
    }
    // One application open: construct, back up, destroy.
    void BackupOnce(CHART& chart, int on = 1, std::int32_t keep = 5) {
        // info lives for this call alone, so the trimmed list is on disk when the function
        // returns, ready for the next TBkInfo to load.
        TBkInfo info(chart, on, keep);
        info.Backup();
    }
    std::string Entry(const char* key) {
        char buffer[256] = {};
        // Profile reading strips one outer pair of quotes, so a stored "a","b" comes back as
        // a","b; that is why the expected pairs look cut at both ends. A missing key gives the
        // empty default.
        tv::GetPrivateProfileString("Backups", key, "", buffer, sizeof buffer, folder.Path("plant.ini").c_str());
        return buffer;
    }

    TempFolder folder;
    RecordingServices services;
    // Declared after services because members are destroyed in reverse order: the seam must be
    // gone before the object it refers to.
    tv::ScopedSeam<AppServices> installed{services};
    std::int64_t now = kClock;
    // Tests move time by changing now, which the clock follows, so now has to be declared first
    // and outlive it.
    FollowingClock clock{now};
};

TEST_F(BackupsTest, BackupCopiesBothFilesAndRecordsThePairNewestFirst) {
    auto chart = MakeChart();
    BackupOnce(*chart);
    EXPECT_EQ(folder.Read("zBk1234.qv_"), "data of plant");
    EXPECT_EQ(folder.Read("zBk1234.fl_"), "chart of plant");
    EXPECT_EQ(Entry("NumBackups"), "1");
    // Searches the raw text, because Entry would lose the outer quotes of the pair.
    EXPECT_NE(folder.Read("plant.ini").find("1=\"zBk1234.qv_\",\"zBk1234.fl_\""), std::string::npos);

    now += 100;  // 0x1298
    BackupOnce(*chart);
    // Backup is not called on this object, so it makes no copy and just loads the two recorded
    // pairs.
    TBkInfo info(*chart, 1, 5);
    ASSERT_EQ(info.GetCount(), 2u);
    EXPECT_EQ(info.GetItem(0)->GetDataBackupName(), "zBk1298.qv_");
    EXPECT_EQ(info.GetItem(1)->GetDataBackupName(), "zBk1234.qv_");
    EXPECT_TRUE(info.GetItem(0)->IsValid());
}

// The clock stands still between the calls, so 1234 is taken at the second one and the search
// moves on to 1235.
TEST_F(BackupsTest, SecondBackupInTheSameSecondTakesTheNextName) {
    auto chart = MakeChart();
    BackupOnce(*chart);
    BackupOnce(*chart);
    EXPECT_TRUE(folder.Exists("zBk1234.qv_"));
    EXPECT_TRUE(folder.Exists("zBk1235.qv_"));
    EXPECT_TRUE(folder.Exists("zBk1235.fl_"));
    EXPECT_EQ(Entry("1"), "zBk1235.qv_\",\"zBk1235.fl_");
}

TEST_F(BackupsTest, ListIsTrimmedToTheNumberToKeepAndTheOldestFilesDeleted) {
    auto chart = MakeChart();
    // Six backups one second apart are named 1234 to 1239; keeping 5 pushes out 1234, the oldest,
    // with both its files.
    for (int i = 0; i < 6; ++i, now += 1) BackupOnce(*chart, 1, 5);
    EXPECT_EQ(Entry("NumBackups"), "5");
    EXPECT_EQ(Entry("1"), "zBk1239.qv_\",\"zBk1239.fl_");
    EXPECT_EQ(Entry("5"), "zBk1235.qv_\",\"zBk1235.fl_");
    EXPECT_EQ(Entry("6"), "");
    EXPECT_FALSE(folder.Exists("zBk1234.qv_"));
    EXPECT_FALSE(folder.Exists("zBk1234.fl_"));
    EXPECT_TRUE(folder.Exists("zBk1235.fl_"));
}

TEST_F(BackupsTest, BackupsOffMakeNoCopyButStillTrimTheList) {
    auto chart = MakeChart();
    for (int i = 0; i < 3; ++i, now += 1) BackupOnce(*chart);
    // The loop leaves the clock at 1237, so a copy made here would carry that name. Keeping 1
    // leaves the newest pair, 1236.
    BackupOnce(*chart, 0, 1);
    EXPECT_EQ(Entry("NumBackups"), "1");
    EXPECT_TRUE(folder.Exists("zBk1236.qv_"));
    EXPECT_FALSE(folder.Exists("zBk1235.qv_"));
    EXPECT_FALSE(folder.Exists("zBk1234.fl_"));
    EXPECT_FALSE(folder.Exists("zBk1237.qv_"));
}

// A negative limit acts as 0, while the largest int32_t keeps just the three pairs there are.
TEST_F(BackupsTest, NumberToKeepIsClamped) {
    struct Case {
        std::int32_t keep;
        const char* count;
    } cases[] = {{-3, "0"}, {0, "0"}, {2, "2"}, {0x7FFFFFFF, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        TempFolder other;
        auto chart = std::make_unique<CHART>(other.Path("plant.flo").c_str());
        other.Write("plant.qvd", "d");
        other.Write("plant.flo", "c");
        // Ten is above the three backups made, so nothing is trimmed before the case's own limit
        // applies. The clock runs on from case to case, but each case has its own folder.
        for (int i = 0; i < 3; ++i, now += 1) BackupOnce(*chart, 1, 10);
        { TBkInfo info(*chart, 0, c.keep); }
        char buffer[16] = {};
        tv::GetPrivateProfileString("Backups", "NumBackups", "", buffer, sizeof buffer, other.Path("plant.ini").c_str());
        EXPECT_STREQ(buffer, c.count);
    }
}

TEST_F(BackupsTest, EntryWhoseFileWasDeletedByHandIsDropped) {
    auto chart = MakeChart();
    BackupOnce(*chart);
    now += 1;
    BackupOnce(*chart);
    // One missing half is enough: zBk1234.fl_ is still there, yet the whole pair leaves the list.
    CFile::Remove(folder.Path("zBk1234.qv_").c_str());
    {
        TBkInfo info(*chart, 0, 5);
        ASSERT_EQ(info.GetCount(), 1u);
        EXPECT_EQ(info.GetItem(0)->GetDataBackupName(), "zBk1235.qv_");
    }
    EXPECT_EQ(Entry("NumBackups"), "1");
    EXPECT_EQ(Entry("1"), "zBk1235.qv_\",\"zBk1235.fl_");
}

TEST_F(BackupsTest, CraftedEntriesAreNeverTouched) {
    folder.Write("victim.txt", "keep me");
    folder.Write("zBk0001.qv_", "real");
    folder.Write("zBk0001.fl_", "real");
    // Entries 1 and 3 name a file that does not fit the backup pattern, 2 leads with a path and 4
    // has a third name; only 5 is a proper pair.
    folder.Write("plant.ini",
                 "[Backups]\r\nNumBackups=5\r\n"
                 "1=\"victim.txt\",\"zBk0001.fl_\"\r\n"
                 "2=\"..\\plant.qvd\",\"zBk0001.fl_\"\r\n"
                 "3=\"zBk0001.qv_\",\"victim.txt\"\r\n"
                 "4=\"zBk0001.qv_\",\"zBk0001.fl_\",\"victim.txt\"\r\n"
                 "5=\"zBk0001.qv_\",\"zBk0001.fl_\"\r\n");
    auto chart = MakeChart();
    {
        // Keeping 0 makes the end of this scope delete the files of the accepted entries, so
        // victim.txt would go if entry 1 or 3 had been let in.
        TBkInfo info(*chart, 0, 0);
        ASSERT_EQ(info.GetCount(), 1u);
        EXPECT_EQ(info.GetItem(0)->GetChartBackupName(), "zBk0001.fl_");
    }
    EXPECT_EQ(folder.Read("victim.txt"), "keep me");
    EXPECT_EQ(folder.Read("plant.qvd"), "data of plant");
    EXPECT_FALSE(folder.Exists("zBk0001.qv_"));
    EXPECT_EQ(Entry("NumBackups"), "0");
}

// Two entries naming the same file: trimming the second must not delete the first one's files.
TEST_F(BackupsTest, EntriesSharingAFileAreKeptOnce) {
    // The pair kept is never older than the other, so the newest-first sort keeps it first.
    folder.Write("zBk0002.qv_", "two");
    folder.Write("zBk0002.fl_", "two");
    folder.Write("zBk0001.qv_", "one");
    folder.Write("zBk0001.fl_", "one");
    // Entry 2 repeats the data file of entry 1 in another letter case and entry 3 shares its chart
    // file, so both are dropped. Entry 4 shares nothing with entry 1 and stays.
    folder.Write("plant.ini",
                 "[Backups]\r\nNumBackups=4\r\n"
                 "1=\"zBk0001.qv_\",\"zBk0001.fl_\"\r\n"
                 "2=\"ZBK0001.QV_\",\"zBk0001.fl_\"\r\n"
                 "3=\"zBk0002.qv_\",\"zBk0001.fl_\"\r\n"
                 "4=\"zBk0002.qv_\",\"zBk0002.fl_\"\r\n");
    auto chart = MakeChart();
    {
        TBkInfo info(*chart, 0, 1);
        // Both pairs are still listed though only 1 is to be kept: the surplus pair goes when info
        // is destroyed.
        ASSERT_EQ(info.GetCount(), 2u);
        EXPECT_EQ(info.GetItem(0)->GetDataBackupName(), "zBk0001.qv_");
        EXPECT_EQ(info.GetItem(1)->GetDataBackupName(), "zBk0002.qv_");
    }
    EXPECT_EQ(Entry("NumBackups"), "1");
    EXPECT_EQ(Entry("1"), "zBk0001.qv_\",\"zBk0001.fl_");
    EXPECT_EQ(folder.Read("zBk0001.qv_"), "one");
    EXPECT_EQ(folder.Read("zBk0001.fl_"), "one");
    EXPECT_FALSE(folder.Exists("zBk0002.qv_"));
}

TEST_F(BackupsTest, AnAbsurdOrNegativeCountInTheListReadsOnlyWhatIsThere) {
    folder.Write("zBk0001.qv_", "one");
    folder.Write("zBk0001.fl_", "one");
    // With 999999999 the one entry present is still all that is listed, and 65536 is not cut to 16
    // bits, where it would become 0. A negative count reads no entry.
    const char* counts[] = {"999999999", "-5", "65536"};
    for (const char* count : counts) {
        SCOPED_TRACE(count);
        // Rewritten in each round because the previous TBkInfo stored its own count. The backup
        // files are written once: the round with -5 ignores the entry but leaves its files, which
        // the next round needs.
        folder.Write("plant.ini", std::string("[Backups]\r\nNumBackups=") + count +
                                      "\r\n1=\"zBk0001.qv_\",\"zBk0001.fl_\"\r\n");
        auto chart = MakeChart();
        {
            TBkInfo info(*chart, 0, 5);
            EXPECT_EQ(info.GetCount(), count[0] == '-' ? 0u : 1u);
        }
        EXPECT_EQ(Entry("NumBackups"), count[0] == '-' ? "0" : "1");
    }
}

// A valid name is zBk, exactly four hex digits, a dot and the given extension, in any letter case,
// with no path before it and nothing after. zBk1a2 has only three digits, and g is no hex digit.
TEST_F(BackupsTest, BackupNameRule) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"zBk1a2f.qv_", true}, {"ZBK1A2F.QV_", true},  {"zBk1a2.qv_", false},  {"zBk1a2g.qv_", false},
        {"zBk1a2f.qvd", false}, {"x\\zBk1a2f.qv_", false}, {"zBk1a2f.qv_x", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(TBkInfo::IsBackupName(c.name, "qv_"), c.valid) << c.name;
}

// Plays the host's open chart: it answers a fixed full name, and 0 for the window since the tests
// have none.
class FakeHostChart : public HostChartRef {
public:
    explicit FakeHostChart(std::string fullName) : name(std::move(fullName)) {}
    CString GetFullName() const override { return name.c_str(); }
    tv::WindowHandle GetWindowHandle() const override { return 0; }
    std::string name;
};

TEST_F(BackupsTest, AbcChartIsBackedUpAndRestoredAsAbc) {
    // The host's file name decides; without a host chart, the name the chart was made with.
    const bool throughHost[] = {false, true};
    for (bool host : throughHost) {
        SCOPED_TRACE(host ? "host chart" : "file name");
        TempFolder abc;
        abc.Write("flow.qvd", "data of flow");
        abc.Write("flow.abc", "chart of flow");
        auto chart = std::make_unique<CHART>(abc.Path(host ? "flow" : "flow.abc").c_str());
        // The chart was made as flow, with no extension, so .abc can come only from the host's
        // name.
        if (host) chart->SetHostChart(new FakeHostChart(abc.Path("flow.ABC")));
        BackupOnce(*chart);
        EXPECT_EQ(abc.Read("zBk1234.ab_"), "chart of flow");
        EXPECT_FALSE(abc.Exists("zBk1234.fl_"));

        // Both files are changed so that restored text can be told from text never touched.
        abc.Write("flow.abc", "changed");
        abc.Write("flow.qvd", "changed");
        TBkInfo info(*chart, 0, 5);
        ASSERT_EQ(info.GetCount(), 1u);
        ASSERT_TRUE(info.Restore(0));
        EXPECT_EQ(abc.Read("flow.abc"), "chart of flow");
        EXPECT_EQ(abc.Read("flow.qvd"), "data of flow");
        EXPECT_FALSE(abc.Exists("flow.flo"));
        // Lower case even in the host round, where the name given ends in .ABC.
        EXPECT_EQ(std::string(info.GetChartFilePath()), abc.Path("flow.abc"));
    }
}

TEST_F(BackupsTest, RestoreCopiesTheBackupOverTheChartFiles) {
    auto chart = MakeChart();
    BackupOnce(*chart);
    folder.Write("plant.qvd", "newer data");
    folder.Write("plant.flo", "newer chart");
    TBkInfo info(*chart, 0, 5);
    // One backup exists, so index 1 is past the end: Restore answers false and leaves the files as
    // they are.
    EXPECT_FALSE(info.Restore(1));
    EXPECT_EQ(folder.Read("plant.qvd"), "newer data");
    ASSERT_TRUE(info.Restore(0));
    EXPECT_EQ(folder.Read("plant.qvd"), "data of plant");
    EXPECT_EQ(folder.Read("plant.flo"), "chart of plant");
    EXPECT_EQ(std::string(info.GetChartFilePath()), folder.Path("plant.flo"));
    EXPECT_EQ(std::string(info.GetChartFileName()), "plant.flo");
}

TEST_F(BackupsTest, RestoreThatFailsHalfWayLeavesTheChartFilesIntact) {
    auto chart = MakeChart();
    BackupOnce(*chart);
    folder.Write("plant.qvd", "newer data");
    folder.Write("plant.flo", "newer chart");
    TBkInfo info(*chart, 0, 5);
    // The pair is complete when loaded and loses a file only afterwards, so the failure has to be
    // met inside Restore.
    ASSERT_EQ(info.GetCount(), 1u);
    CFile::Remove(folder.Path("zBk1234.fl_").c_str());  // the second copy cannot be made
    EXPECT_FALSE(info.Restore(0));
    EXPECT_EQ(folder.Read("plant.qvd"), "newer data");
    EXPECT_EQ(folder.Read("plant.flo"), "newer chart");
    // The failure is reported once, with the name of the file that could not be copied.
    ASSERT_EQ(services.fileExceptionNames.size(), 1u);
    EXPECT_NE(services.fileExceptionNames[0].find("zBk1234.fl_"), std::string::npos);
    EXPECT_EQ(folder.List(), "plant.flo plant.ini plant.qvd zBk1234.qv_");  // no temporary left
}

// The chart file is still held open (the host has not let go of it): its replacement fails after
// the data file was already copied, and the data file must be put back.
TEST_F(BackupsTest, RestoreWhoseChartFileCannotBeReplacedPutsTheDataFileBack) {
    auto chart = MakeChart();
    BackupOnce(*chart);
    folder.Write("plant.qvd", "newer data");
    folder.Write("plant.flo", "newer chart");
    TBkInfo info(*chart, 0, 5);
    ASSERT_EQ(info.GetCount(), 1u);
    {
        CFile held;
        // shareDenyNone lets others read and write the file but not delete or rename it, so
        // replacing it fails while held is open.
        ASSERT_TRUE(held.Open(folder.Path("plant.flo").c_str(), CFile::modeRead | CFile::shareDenyNone));
        EXPECT_FALSE(info.Restore(0));
    }
    EXPECT_EQ(folder.Read("plant.qvd"), "newer data");
    EXPECT_EQ(folder.Read("plant.flo"), "newer chart");
    ASSERT_EQ(services.fileExceptionNames.size(), 1u);
    EXPECT_NE(services.fileExceptionNames[0].find("plant.flo"), std::string::npos);
    // Both backup files remain, so the restore can be tried again once the chart file is let go.
    EXPECT_EQ(folder.List(), "plant.flo plant.ini plant.qvd zBk1234.fl_ zBk1234.qv_");
}

// Neither half is copied when the data file is missing, so no lone zBk1234.fl_ is left behind and
// the stored count is 0.
TEST_F(BackupsTest, MissingDataFileIsReportedAndAddsNoEntry) {
    CFile::Remove(folder.Path("plant.qvd").c_str());
    auto chart = MakeChart();
    BackupOnce(*chart);
    EXPECT_EQ(services.fileExceptionNames.size(), 1u);
    EXPECT_FALSE(folder.Exists("zBk1234.qv_"));
    EXPECT_FALSE(folder.Exists("zBk1234.fl_"));
    EXPECT_EQ(Entry("NumBackups"), "0");
}

TEST_F(BackupsTest, DeleteBackupRemovesFilesAndEntry) {
    auto chart = MakeChart();
    BackupOnce(*chart);
    TBkInfo info(*chart, 0, 5);
    // Index 7 is past the end and does nothing; the count stays 1.
    info.DeleteBackup(7);
    ASSERT_EQ(info.GetCount(), 1u);
    info.DeleteBackup(0);
    EXPECT_EQ(info.GetCount(), 0u);
    EXPECT_FALSE(folder.Exists("zBk1234.qv_"));
    EXPECT_FALSE(folder.Exists("zBk1234.fl_"));
}

// Names go by the clock's count from the second of the backup; one whose data, chart or .abc
// backup file is there is taken. Every name taken: the user is told; one far down the run free:
// the backup takes it.
TEST_F(BackupsTest, WhenEveryNameIsTakenTheUserIsToldAndAFarFreeNameIsFound) {
    // i runs from 0 to 3072, so the names go from zBk1234 to zBk1e34 without wrapping past ffff.
    constexpr unsigned kTaken = 3073;  // every name the backup tries
    const char* const extensions[] = {"qv_", "fl_", "ab_"};
    for (unsigned i = 0; i < kTaken; ++i) {
        char name[32];
        // i % 3 gives each number just one of the three file kinds, which is enough to make the
        // name taken.
        std::snprintf(name, sizeof name, "zBk%04x.%s", static_cast<unsigned>((kClock + i) & 0xFFFF), extensions[i % 3]);
        folder.Write(name, "taken");
    }
    auto chart = MakeChart();
    {
        TBkInfo info(*chart, 1, 5);
        info.Backup();
        EXPECT_EQ(info.GetCount(), 0u);
    }
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Unable to preform backup!");

    // The name 2000 seconds on is freed: the backup goes there.
    char freed[16];
    std::snprintf(freed, sizeof freed, "zBk%04x", static_cast<unsigned>((kClock + 2000) & 0xFFFF));
    // 0x1234 + 2000 is 0x1a04 and 2000 % 3 is 2, so the single file removed is zBk1a04.ab_.
    CFile::Remove(folder.Path(std::string(freed) + "." + extensions[2000 % 3]).c_str());
    // Drops the message of the first attempt, so the check below sees only the second.
    services.boxes.clear();
    {
        TBkInfo info(*chart, 1, 5);
        info.Backup();
        ASSERT_EQ(info.GetCount(), 1u);
        EXPECT_EQ(info.GetItem(0)->GetDataBackupName(), std::string(freed) + ".qv_");
    }
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(folder.Read(std::string(freed) + ".qv_"), "data of plant");
}

// Sizes are divided by 1024 and cut, not rounded: 1023 gives 0.0, and 5000 gives 4.0 rather than
// 4.9. The number is padded to eight characters before the k.
TEST(BackupItemTest, StatGivesWholeKilobytes) {
    struct Case {
        std::size_t bytes;
        const char* text;
    } cases[] = {{1023, "     0.0k"}, {2048, "     2.0k"}, {5000, "     4.0k"}};
    TempFolder folder;
    for (const Case& c : cases) {
        folder.Write("zBk0001.qv_", std::string(c.bytes, 'x'));
        folder.Write("zBk0001.fl_", std::string(c.bytes, 'y'));
        TBkItem item((folder.Path() + "\\").c_str(), "zBk0001.qv_", "zBk0001.fl_");
        ASSERT_TRUE(item.Stat());
        EXPECT_EQ(std::string(item.GetDataSizeText()), c.text);
        EXPECT_EQ(std::string(item.GetChartSizeText()), c.text);
        EXPECT_FALSE(item.GetDateText().IsEmpty());
    }
    // The chart file zBk0001.fl_ is left from the last round, so only the data file is missing,
    // and that alone makes Stat fail.
    TBkItem missing((folder.Path() + "\\").c_str(), "zBk0002.qv_", "zBk0001.fl_");
    EXPECT_FALSE(missing.Stat());
    EXPECT_FALSE(missing.IsValid());
}

}  // namespace
