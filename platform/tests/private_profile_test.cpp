// The same cases run against the Win32 functions (windows build) and the POSIX body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cfile.h"
#include "platform/os/system.h"
#include "platform/testing/temp_folder.h"

namespace {

// The first part ends its lines with CR LF and the part from "[ Other ]" on with LF alone, so both
// endings are read. Several lines are malformed on purpose, and the tests below rely on the order
// of sections and keys.
const char kFixture[] =
    "; written by hand\r\n"
    "top=before any section\r\n"
    "[Backups]\r\n"
    "NumBackups=3\r\n"
    "1=\"zBk1a2f.qv_\",\"zBk1a2f.fl_\"\r\n"
    "  Spaced Key  =   spaced value   \r\n"
    "quoted=\"  inner  \"\r\n"
    "single='x'\r\n"
    "unbalanced=\"abc\r\n"
    "empty=\r\n"
    "count= 12 \r\n"
    "signed=-3\r\n"
    "trailing=42abc\r\n"
    "letters=abc\r\n"
    "plus=+5\r\n"
    "hex=0x10\r\n"
    "hexupper=0X1A\r\n"
    "hexstop=0x1g\r\n"
    "neghex=-0x10\r\n"
    "octal=010\r\n"
    "wrap=4294967297\r\n"
    "quotednumber=\"12\"\r\n"
    "twonumbers=1 2\r\n"
    "noequals\r\n"
    "\r\n"
    "[ Other ]\n"
    "k=v\n"
    "K=second\n"
    "[Unclosed\n"
    "u=in Other\n"
    "[Third]trailing text\n"
    "t=3\n"
    "[]\n"
    "[backups]\n"
    "dup=second section of the same name\n";

// Reads one value, or a list when section or key is null, and cuts the result at the returned
// length instead of at the first NUL.
std::string Get(const std::string& file, const char* section, const char* key, const char* def = "<default>",
                std::uint32_t size = 256, std::uint32_t* returned = nullptr) {
    // One character larger than the size passed on, and filled with '#' so that characters never
    // written would stand out in the result.
    std::vector<char> buffer(size + 1, '#');
    const std::uint32_t n = tv::GetPrivateProfileString(section, key, def, buffer.data(), size, file.c_str());
    if (returned) *returned = n;
    // Lists hold NULs; keep everything up to the returned length plus the terminator(s).
    return std::string(buffer.data(), n);
}

class PrivateProfileTest : public ::testing::Test {
protected:
    // Each test gets its own copy of the fixture, so those that write to it do not affect the
    // others.
    void SetUp() override {
        dir.Write("chart.ini", kFixture);
        ini = dir.Path("chart.ini");
    }
    TempFolder dir;
    std::string ini;
};

}  // namespace

TEST_F(PrivateProfileTest, ReadsValuesAsWindowsDoes) {
    // Quotes go only when one pair of the same kind encloses the whole value. The value of key 1
    // loses its first and last quote and keeps the two inside, while "unbalanced" keeps its single
    // one. Blanks around a value are trimmed, but those inside quotes stay.
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"Backups", "NumBackups", "3"},
        {"BACKUPS", "numbackups", "3"},  // names match ignoring case
        {"Backups", "1", "zBk1a2f.qv_\",\"zBk1a2f.fl_"},  // the outer quotes go
        {"Backups", "Spaced Key", "spaced value"},
        {"Backups", "quoted", "  inner  "},
        {"Backups", "single", "x"},
        {"Backups", "unbalanced", "\"abc"},
        {"Backups", "empty", ""},
        {"Other", "k", "v"},  // the first of two equal keys; section name trimmed
        {"Backups", "missing", "<default>"},
        {"Missing", "NumBackups", "<default>"},
        {"Backups", "top", "<default>"},
        {"Backups", "; written by hand", "<default>"},
        {"Backups", "noequals", "<default>"},  // a line without '=' is no key
        {"Other", "u", "in Other"},           // "[Unclosed" opens no section
        {"Unclosed", "u", "<default>"},
        {"Third", "t", "3"},
        {"backups", "dup", "<default>"},      // only the first section of a name is searched
    };
    for (const auto& c : cases) EXPECT_EQ(Get(ini, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST_F(PrivateProfileTest, DefaultsAndMissingFile) {
    // Blanks at the end of a default are trimmed; a null default reads as empty text.
    EXPECT_EQ(Get(ini, "Backups", "missing", "dflt   "), "dflt");
    EXPECT_EQ(Get(ini, "Backups", "missing", nullptr), "");
    EXPECT_EQ(Get(dir.Path("none.ini"), "Backups", "NumBackups", "0"), "0");
    EXPECT_EQ(tv::GetPrivateProfileInt("Backups", "NumBackups", 0, dir.Path("none.ini").c_str()), 0u);
    // Reading from a file that does not exist must not create it.
    EXPECT_FALSE(dir.Exists("none.ini"));
}

TEST_F(PrivateProfileTest, CutsToTheBuffer) {
    std::uint32_t n = 0;
    // Size 4 leaves room for three characters and the NUL.
    EXPECT_EQ(Get(ini, "Backups", "Spaced Key", "", 4, &n), "spa");
    EXPECT_EQ(n, 3u);
    // A default is cut by the same rule as a value.
    EXPECT_EQ(Get(ini, "Backups", "missing", "long default", 5, &n), "long");
    // Size 1 holds nothing but the NUL, so the length is 0.
    EXPECT_EQ(Get(ini, "Backups", "Spaced Key", "", 1, &n), "");
    EXPECT_EQ(n, 0u);
    // Exactly fitting: size - 1 characters.
    EXPECT_EQ(Get(ini, "Backups", "Spaced Key", "", 13, &n), "spaced value");
    EXPECT_EQ(n, 12u);
}

TEST_F(PrivateProfileTest, ListsSectionsAndKeys) {
    // Each name counts with its NUL: 8 + 6 + 6 + 8 = 28. The second "backups" is listed although
    // lookups never reach it, and the nameless "[]" is left out. The explicit length is needed
    // because a plain literal would end at its first NUL.
    EXPECT_EQ(Get(ini, nullptr, nullptr), std::string("Backups\0Other\0Third\0backups\0", 28));
    // Both equal keys are listed, though a lookup finds only the first.
    EXPECT_EQ(Get(ini, "other", nullptr), std::string("k\0K\0u\0", 6));
    const std::string keys = Get(ini, "Backups", nullptr, "", 1024);
    // The literal is split because "\01" would be read as a single octal escape.
    EXPECT_EQ(keys.substr(0, 23), std::string("NumBackups\0" "1\0" "Spaced Key\0", 23));
    // The keys of a missing section read as the untrimmed default; a missing file lists no section.
    EXPECT_EQ(Get(ini, "Missing", nullptr, "none  "), "none  ");
    EXPECT_EQ(Get(dir.Path("none.ini"), nullptr, nullptr), "");
    std::uint32_t n = 0;
    // Cut lists end with two NULs and return size - 2.
    const std::string cut = Get(ini, nullptr, nullptr, "", 10, &n);
    // Eight characters are just "Backups" and its NUL, so nothing of the next name appears.
    EXPECT_EQ(n, 8u);
    EXPECT_EQ(cut.substr(0, 8), std::string("Backups\0", 8));
}

TEST_F(PrivateProfileTest, ReadsNumbers) {
    // Digits are read up to the first character that does not fit: "42abc" gives 42 and "abc"
    // gives 0, not the default. The default is for keys that are missing or empty. A lower-case
    // "0x" starts a hexadecimal number, but "0X1A" stops at the X and gives 0. A leading zero
    // stays decimal, so "010" is 10, and 4294967297 wraps to 1.
    struct Case {
        const char* key;
        std::int32_t def;
        // The result is unsigned, so a negative number comes back modulo 2^32: -3 as 4294967293.
        std::uint32_t expected;
    } cases[] = {
        {"count", 7, 12u},   {"signed", 7, static_cast<std::uint32_t>(-3)}, {"trailing", 7, 42u},
        {"letters", 7, 0u},  {"plus", 7, 5u},  {"empty", 7, 7u},  {"missing", -1, static_cast<std::uint32_t>(-1)},
        {"hex", 7, 16u},     {"hexupper", 7, 0u}, {"hexstop", 7, 1u},  {"neghex", 7, static_cast<std::uint32_t>(-16)},
        {"octal", 7, 10u},   {"wrap", 7, 1u},     {"quotednumber", 7, 12u}, {"twonumbers", 7, 1u},
        {"noequals", 7, 7u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tv::GetPrivateProfileInt("Backups", c.key, c.def, ini.c_str()), c.expected) << c.key;
}

TEST_F(PrivateProfileTest, WritesUpdatesAndDeletes) {
    const std::string path = dir.Path("new.ini");
    // This first write also creates the file.
    EXPECT_TRUE(tv::WritePrivateProfileString("Backups", "NumBackups", "2", path.c_str()));
    EXPECT_TRUE(tv::WritePrivateProfileString("Backups", "1", "\"a.qv_\",\"a.fl_\"", path.c_str()));
    EXPECT_TRUE(tv::WritePrivateProfileString("Backups", "2", "  padded  ", path.c_str()));
    EXPECT_TRUE(tv::WritePrivateProfileString("Other", "x", "y", path.c_str()));
    // Matches the existing section and key despite the case, so the value is replaced and no
    // second key is added.
    EXPECT_TRUE(tv::WritePrivateProfileString("backups", "numbackups", "1", path.c_str()));
    EXPECT_EQ(Get(path, "Backups", "NumBackups"), "1");
    // The blanks around the value do not survive the round trip.
    EXPECT_EQ(Get(path, "Backups", "2"), "padded");
    EXPECT_EQ(Get(path, "Backups", "1"), "a.qv_\",\"a.fl_");
    EXPECT_EQ(Get(path, nullptr, nullptr), std::string("Backups\0Other\0", 14));
    // The key keeps its first spelling.
    EXPECT_EQ(Get(path, "Backups", nullptr), std::string("NumBackups\0" "1\0" "2\0", 15));

    // A null value deletes the key; a null key, further down, deletes the whole section.
    EXPECT_TRUE(tv::WritePrivateProfileString("Backups", "1", nullptr, path.c_str()));
    EXPECT_EQ(Get(path, "Backups", nullptr), std::string("NumBackups\0" "2\0", 13));
    // Deleting a key that is not there still counts as success.
    EXPECT_TRUE(tv::WritePrivateProfileString("Backups", "never there", nullptr, path.c_str()));
    EXPECT_TRUE(tv::WritePrivateProfileString("BACKUPS", nullptr, nullptr, path.c_str()));
    EXPECT_EQ(Get(path, nullptr, nullptr), std::string("Other\0", 6));
    EXPECT_EQ(Get(path, "Other", "x"), "y");
}

TEST_F(PrivateProfileTest, WriteKeepsOtherLinesOfTheFile) {
    EXPECT_TRUE(tv::WritePrivateProfileString("Backups", "NumBackups", "4", ini.c_str()));
    // Key 4 is new to the section, unlike NumBackups, whose line is updated.
    EXPECT_TRUE(tv::WritePrivateProfileString("Backups", "4", "new", ini.c_str()));
    EXPECT_EQ(Get(ini, "Backups", "NumBackups"), "4");
    EXPECT_EQ(Get(ini, "Backups", "4"), "new");
    EXPECT_EQ(Get(ini, "Backups", "quoted"), "  inner  ");
    EXPECT_EQ(Get(ini, "Other", "k"), "v");
    // Read as raw text, since neither a comment nor a line before the first section can be reached
    // through Get.
    const std::string text = dir.Read("chart.ini");
    EXPECT_NE(text.find("; written by hand"), std::string::npos);
    EXPECT_NE(text.find("top=before any section"), std::string::npos);
}

TEST_F(PrivateProfileTest, WriteFailsWithoutFolder) {
    // The write does not create the missing folder.
    EXPECT_FALSE(tv::WritePrivateProfileString("Backups", "NumBackups", "1", dir.Path("no-folder\\x.ini").c_str()));
}

TEST_F(PrivateProfileTest, DeletingFromMissingFileCreatesNothing) {
    const std::string path = dir.Path("none.ini");
    tv::WritePrivateProfileString("Backups", "1", nullptr, path.c_str());
    tv::WritePrivateProfileString("Backups", nullptr, nullptr, path.c_str());
    // Both kinds of deletion, key and section, must leave the folder without a new file.
    EXPECT_FALSE(dir.Exists("none.ini"));
}

TEST_F(PrivateProfileTest, FreshFileLayout) {
    const std::string path = dir.Path("fresh.ini");
    ASSERT_TRUE(tv::WritePrivateProfileString("Backups", "NumBackups", "1", path.c_str()));
    ASSERT_TRUE(tv::WritePrivateProfileString("Backups", "1", "\"a\",\"b\"", path.c_str()));
    ASSERT_TRUE(tv::WritePrivateProfileString("Next", "k", "v", path.c_str()));
    // Fixes the exact bytes: CR LF endings, no blanks around '=', no empty line between sections,
    // and quotes written as given.
    EXPECT_EQ(dir.Read("fresh.ini"), "[Backups]\r\nNumBackups=1\r\n1=\"a\",\"b\"\r\n[Next]\r\nk=v\r\n");
}

TEST_F(PrivateProfileTest, FileHeldExclusivelyIsNeitherReadNorOverwritten) {
    {
        CFile held(ini.c_str(), CFile::modeRead | CFile::shareExclusive);
        // A file that cannot be opened reads like a missing one: the default comes back, so the
        // value alone does not tell the two apart.
        EXPECT_EQ(Get(ini, "Backups", "NumBackups"), "<default>");
        EXPECT_FALSE(tv::WritePrivateProfileString("Backups", "NumBackups", "9", ini.c_str()));
    }
    // Compared as a whole once held is closed, so even a partial write would show.
    EXPECT_EQ(dir.Read("chart.ini"), kFixture);
}
