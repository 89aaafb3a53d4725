/*
 * Pins the script table and the text made from it. The first test walks the rows for order, flags
 * and unique ids; the others compare generated text for the three forms of the ordered list: a
 * plain class, the application class and the application id. Since the expected text is written
 * out in full or in long pieces, a change of a tab or a line order fails here too.
 */
#include "app/logic/server_scripts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(ServerScripts, TheOrderedListHoldsTheApplicationIdThenFortyClassesOnce) {
    // The bound is the constant itself: a number too many doesn't compile, and one too few leaves
    // a zero at the end that matches no row.
    const std::uint32_t order[kOrderedScriptCount] = {
        100, 211, 204, 203, 236, 210, 238, 240, 209, 237, 226, 206, 235, 222, 241, 239, 223, 234, 205, 208, 207,
        213, 212, 217, 216, 219, 218, 221, 220, 229, 228, 231, 230, 242, 225, 224, 227, 215, 214, 233, 232};
    // Ends the test at once, since with fewer rows the loop would stop early and pass over the
    // missing numbers.
    ASSERT_GE(kServerScriptCount, kOrderedScriptCount);
    std::set<std::string> ids, progIds;
    for (std::size_t i = 0; i < kServerScriptCount; ++i) {
        const ServerScript& s = kServerScripts[i];
        if (i < kOrderedScriptCount) {
            EXPECT_EQ(s.number, order[i]) << i;
            EXPECT_FALSE(s.form & ScriptModuleOnly) << s.number;
        } else {
            EXPECT_TRUE(s.form & ScriptModuleOnly) << s.number;
        }
        // The application id row has null ids, which can't go into a set of strings.
        if (s.form & ScriptAppId) continue;
        // insert reports false in second when the value is already there, so a class id copied
        // from another row fails here.
        EXPECT_TRUE(ids.insert(s.clsid).second) << s.clsid;
        EXPECT_TRUE(progIds.insert(s.progId).second) << s.progId;
    }
    // The std::string on one side makes this a comparison of the text rather than of two pointers.
    EXPECT_EQ(FindServerScript(168)->className, std::string("ZelEventInfo"));
    EXPECT_EQ(FindServerScript(999), nullptr);
}

TEST(ServerScripts, AClassScriptNamesItsProgIdsClassIdServerAndApplicationId) {
    // Row 204 has no form bits, so its plain ProgID has CurVer but no CLSID line, and AppID is the
    // shared id.
    const std::string text = RegistryScriptText(*FindServerScript(204));
    EXPECT_EQ(text,
              "HKCR\n{\n"
              "\t'Tallyvorence.Application.Charts.1' = s 'Charts Class'\n\t{\n"
              "\t\tCLSID = s '{597E95ED-22E3-11D1-8272-000000000000}'\n\t}\n"
              "\t'Tallyvorence.Application.Charts' = s 'Charts Class'\n\t{\n"
              "\t\tCurVer = s 'Tallyvorence.Application.Charts.1'\n\t}\n"
              "\tNoRemove CLSID\n\t{\n"
              "\t\tForceRemove {597E95ED-22E3-11D1-8272-000000000000} = s 'Charts Class'\n\t\t{\n"
              "\t\t\tProgID = s 'Tallyvorence.Application.Charts.1'\n"
              "\t\t\tVersionIndependentProgID = s 'Tallyvorence.Application.Charts'\n"
              "\t\t\tForceRemove 'Programmable'\n"
              "\t\t\tLocalServer32 = s '%MODULE%'\n"
              "\t\t\tval AppID = s '{F8E23152-18B0-11D1-9B0B-00A024B9DAF5}'\n"
              "\t\t}\n\t}\n}\n");
}

TEST(ServerScripts, TheApplicationNamesItselfAsAppIdAndItsProgIdKnowsTheClass) {
    const std::string text = RegistryScriptText(*FindServerScript(211));
    // The piece runs from the key to CurVer, so it fixes the place of the CLSID line between them
    // as well as its presence.
    EXPECT_NE(text.find("\t'Tallyvorence.Application' = s 'Application Class'\n\t{\n"
                        "\t\tCLSID = s '{597E95EB-22E3-11D1-8272-000000000000}'\n"
                        "\t\tCurVer = s 'Tallyvorence.Application.1'\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("val AppID = s '{597E95EB-22E3-11D1-8272-000000000000}'"), std::string::npos) << text;
}

TEST(ServerScripts, TheApplicationIdScriptKeepsTheAppIdKey) {
    // Takes the row by position, so script 100 has to stay first in the table.
    EXPECT_EQ(RegistryScriptText(kServerScripts[0]),
              "HKCR\n{\n"
              "\tNoRemove AppID\n\t{\n"
              "\t\t{F8E23152-18B0-11D1-9B0B-00A024B9DAF5} = s 'Tallyvorence'\n"
              "\t\t'TALLYV.EXE'\n\t\t{\n"
              "\t\t\tval AppID = s '{F8E23152-18B0-11D1-9B0B-00A024B9DAF5}'\n"
              "\t\t}\n\t}\n}\n");
}

}  // namespace
