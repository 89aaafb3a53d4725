/*
 * Checks how the version text is joined by feeding ComposeVersionText from a map in place of a
 * version resource.
 */
#include "app/version_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A name missing from the map yields an empty string, the same answer as a string that is present
// but empty.
CString Compose(const std::map<std::string, std::string>& strings) {
    return ComposeVersionText([&](const char* name) {
        auto it = strings.find(name);
        return it == strings.end() ? CString() : CString(it->second.c_str());
    });
}

TEST(ComposeVersionText, JoinsThePresentStringsWithTheirSeparators) {
    // A separator belongs to the part after it, so it stays even when nothing comes before: a lone
    // SpecialBuild "x" gives "\tx".
    struct Case {
        std::map<std::string, std::string> strings;
        const char* text;
    } cases[] = {
        {{{"FileDescription", "Tallyvorence"}, {"FileVersion", "3.0.0.1"}, {"SpecialBuild", "test"},
          {"CompanyName", "Kestravo"}, {"LegalCopyright", "(c) Kestravo"}},
         "Tallyvorence\n3.0.0.1\ttest\nKestravo\n(c) Kestravo"},
        {{{"FileDescription", "Tallyvorence"}, {"FileVersion", "3.0"}, {"CompanyName", "Kestravo"}},
         "Tallyvorence\n3.0\nKestravo"},
        {{{"FileDescription", ""}, {"FileVersion", "3.0"}}, "\n3.0"},
        {{{"SpecialBuild", "x"}}, "\tx"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(Compose(c.strings), c.text);
}

}  // namespace
