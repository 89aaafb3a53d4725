/*
 * Checks what CheckObjectName does to a symbol's name and which message it shows. The fixture
 * loads the reserved words and installs a recorder as the application services, so a message box
 * ends up in a list instead of on the screen. TearDown uninstalls the recorder while it still
 * exists.
 */
#include "pages/object_name.h"

#include <gtest/gtest.h>

#include <optional>

#include "chart/node_symbols.h"
#include "platform/testing/recording_services.h"
#include "session/reserved_words.h"

namespace {

class ObjectNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadReservedWords();
        installed.emplace(services);
    }
    void TearDown() override { installed.reset(); }
    RecordingServices services;
    std::optional<tv::ScopedSeam<AppServices>> installed;
};

TEST_F(ObjectNameTest, NamesBecomeIdentifiersAndReservedWordsGetAnUnderscoreWithOneMessage) {
    // Spaces turn into underscores while dots and hyphens drop out, so "a.b-c" becomes "abc".
    // Reserved words match whatever their case, and the typed case is kept: "ACCUM" becomes
    // "ACCUM_".
    struct Case {
        const char* typed;
        const char* stored;
        bool reserved;
    } cases[] = {
        {"my activity", "my_activity", false},
        {"Inspect", "Inspect", false},
        {"a.b-c", "abc", false},
        {"accum", "accum_", true},
        {"ACCUM", "ACCUM_", true},
        {"Queue", "Queue_", true},
        {"reset stats", "reset_stats", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        services.boxes.clear();
        ACTIVITY_NODE activity(1);
        activity.name = c.typed;
        const bool changed = CheckObjectName(activity);
        EXPECT_EQ(activity.name, c.stored);
        // The result is false when the name needed no change, as for "Inspect" or an empty name.
        EXPECT_EQ(changed, CString(c.typed) != c.stored);
        if (!c.reserved) {
            EXPECT_TRUE(services.boxes.empty());
            continue;
        }
        ASSERT_EQ(services.boxes.size(), 1u);
        EXPECT_TRUE(services.boxes[0].host);
        EXPECT_EQ(services.boxes[0].caption, "Object Name Check");
        EXPECT_EQ(services.boxes[0].flags, tv::mb::kIconExclamation);
        EXPECT_EQ(services.boxes[0].text, std::string("'") + c.typed +
                                              "' is a Tallyvorence reserved word.  An underscore been added to avoid conflicts.");
    }
}

}  // namespace
