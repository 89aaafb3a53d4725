/*
 * Tests how elements get their names and numbers, and what the exceptions for refused names and
 * failed writes carry. MakeElementName cleans a text or makes a default name from a counter, then
 * registers it; RegisterName takes a name exactly as given. Both use one register shared by the
 * element types. Making a MODEL empties that register and restarts the counters, and the counters
 * can be reached only while a model exists. Tests that need default names therefore hold a model
 * first.
 */
#include "modelgen/model/qv_element.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modelgen/model/elem_parts.h"
#include "modelgen/model/model.h"
#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/qv_array.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_macro.h"
#include "modelgen/model/qv_variable.h"
#include "platform/testing/recording_services.h"

namespace {

class ElementNames : public ::testing::Test {
protected:
    // Made anew for each test, so that each one starts with an empty register and its first
    // unnamed location is Location1. Without it, making an unnamed location throws xModelWrite.
    MODEL model{"C:\\charts\\plant", kModelFileHeader};
};

TEST_F(ElementNames, DefaultNamesCountPerTypeAndGivenNamesAreCleaned) {
    QV_LOCATION first("", "1", 0, 0);
    QV_LOCATION second("", "1", 0, 0);
    // The blank at the end is trimmed before blanks and hyphens are replaced, so the name does not
    // end in an underscore.
    QV_LOCATION third("My Place-A ", "1", 0, 0);
    QV_ENTITY entity("", 0, 0);
    EXPECT_EQ(first.name, "Location1");
    EXPECT_EQ(second.name, "Location2");
    EXPECT_EQ(third.name, "My_Place_A");
    EXPECT_EQ(entity.name, "Entity1");

    // A tab at the end is trimmed like a blank, while the dot and the letter case stay.
    CString text = "Keep.Case\t ";
    CString result;
    MakeElementName(result, text, "Location", QV_ELEMENT::pNameCounters(QV_ELEMENT::LOCATION));
    EXPECT_EQ(result, "Keep.Case");
    EXPECT_EQ(text, "Keep.Case") << "the caller's text becomes the name";
}

TEST_F(ElementNames, DefaultNamesCountOnPastOneDigit) {
    std::vector<std::unique_ptr<QV_LOCATION>> locations;
    for (int i = 0; i < 1000; ++i) locations.push_back(std::make_unique<QV_LOCATION>("", "1", 0, 0));
    const struct {
        // Index n holds number n + 1. The cases sit on both sides of each change in length: 9 to
        // 10, 99 to 100, and on to 1000.
        int at;
        const char* name;
    } cases[] = {{0, "Location1"}, {8, "Location9"}, {9, "Location10"}, {98, "Location99"},
                 {99, "Location100"}, {110, "Location111"}, {999, "Location1000"}};
    for (const auto& c : cases) EXPECT_EQ(locations[c.at]->name, c.name) << c.at;
    // The trailing blank is trimmed first, so this text meets the default name made for the last
    // location.
    EXPECT_THROW(QV_LOCATION("Location1000 ", "1", 0, 0), xDuplicateName) << "made names are registered";
}

// A name refused leaves the register as it was: the names after it are still told apart.
TEST_F(ElementNames, ARefusedNameLeavesTheRegisterAsItWas) {
    QV_LOCATION dock("Dock", "1", 0, 0);
    try {
        QV_LOCATION("Dock  ", "1", 0, 0);
        FAIL() << "the name is in use";
    } catch (const xDuplicateName& e) {
        // The exception carries the cleaned name, not the text as given with its two trailing
        // blanks.
        EXPECT_EQ(e.name, "Dock");
    }
    try {
        // This element is destroyed at the end of the statement, but its name stays in the
        // register, so the next line is refused.
        QV_LOCATION("Gate-A ", "1", 0, 0);
        QV_LOCATION("Gate A", "1", 0, 0);
        FAIL() << "Gate-A and Gate A make the same name";
    } catch (const xDuplicateName& e) {
        EXPECT_EQ(e.name, "Gate_A");
    }
    EXPECT_THROW(QV_ENTITY("Dock", 0, 0), xDuplicateName);
    EXPECT_THROW(QV_ENTITY("Gate_A", 0, 0), xDuplicateName);
    // "Gate" is the beginning of the registered "Gate_A" and is still free, because whole names
    // are compared. Once taken here, it is refused to the variable below.
    QV_ENTITY shorter("Gate", 0, 0);
    EXPECT_THROW(QV_VARIABLE("Gate", 2, 0, "0"), xDuplicateName);
    CString taken = "Gate_A";
    CString result;
    EXPECT_THROW(MakeElementName(result, taken, "Entity", QV_ELEMENT::pNameCounters(QV_ELEMENT::ENTITY)),
                 xDuplicateName);
    EXPECT_EQ(result, "Gate_A") << "the refused name is still given back";
}

// Names are cleaned several characters at a time: a blank or hyphen in every place of names of
// every length, or in all places, becomes "_"; characters that differ from them only in the top
// bit stay as they are.
TEST_F(ElementNames, BlanksAndHyphensAnywhereBecomeUnderscores) {
    // Besides the two characters to replace, this holds the blank, hyphen and underscore with the
    // top bit set (0xA0, 0xAD, 0xDF), which a replacement several characters at a time could
    // confuse with them, and 0x7F, the largest value without that bit.
    const char marks[] = {' ', '-', '\xA0', '\xAD', '\xDF', '\x7F'};
    // Works out the expected name one character at a time. It does no trimming, so the texts below
    // must not end in a blank.
    const auto cleaned = [](std::string text) {
        for (char& c : text) {
            if (c == ' ' || c == '-') c = '_';
        }
        return text;
    };
    for (std::size_t size = 1; size <= 20; ++size) {
        for (char mark : marks) {
            // The "z" keeps the run of marks off the end, where blanks would be trimmed instead of
            // replaced.
            std::vector<std::string> texts = {std::string(size, mark) + "z"};
            // Stops before the last place for the same reason. With size 1 there is no such place,
            // and only the text above is tried.
            for (std::size_t at = 0; at + 1 < size; ++at) {
                texts.push_back(std::string(size, 'a'));
                texts.back()[at] = mark;
            }
            for (const std::string& text : texts) {
                // Different texts can clean to the same name, as " z" and "-z" both give "_z", so
                // the register is emptied before each one.
                ClearUsedNames();
                CString given(text);
                CString result;
                MakeElementName(result, given, "Location", QV_ELEMENT::pNameCounters(QV_ELEMENT::LOCATION));
                EXPECT_EQ(result.str(), cleaned(text)) << "'" << text << "', mark " << int(mark);
            }
        }
    }
}

TEST_F(ElementNames, RegisterIsExactAndSharedByAllTypes) {
    QV_LOCATION location("Dock", "1", 0, 0);
    EXPECT_THROW(QV_ENTITY("Dock", 0, 0), xDuplicateName);
    QV_ENTITY otherCase("dock", 0, 0);  // the register compares with letter case
    EXPECT_EQ(otherCase.name, "dock");

    try {
        QV_VARIABLE("Dock", 2, 0, "0");
        FAIL() << "a variable may not reuse a location's name";
    } catch (const xDuplicateName& e) {
        // The exception has two messages: a terse text with the type's name, and UserText, which
        // explains the clash in full sentences.
        EXPECT_EQ(e.name, "Dock");
        EXPECT_EQ(e.text, "xDuplicateName : Dock");
        EXPECT_EQ(e.caption, "Model Creation Error");
        EXPECT_EQ(e.UserText(),
                  "The name 'Dock' is already in use by another symbol.\nPlease choose a different name.");
    }
}

TEST_F(ElementNames, DefaultNameCanCollideWithAChartName) {
    // A given name does not advance the counter, so the unnamed location that follows still asks
    // for Location1 and is refused.
    QV_LOCATION named("Location1", "1", 0, 0);
    EXPECT_THROW(QV_LOCATION("", "1", 0, 0), xDuplicateName);
}

TEST_F(ElementNames, EmptyExactNameSaysSoNotAlreadyInUse) {
    // Variables and arrays take their names exactly and get no default for an empty one, unlike
    // locations and entities. The refusal is still an xDuplicateName, so UserText has to tell the
    // two causes apart by the empty name.
    for (int kind = 0; kind < 2; ++kind) {
        try {
            if (kind == 0) QV_VARIABLE("", 2, 0, "0");
            else QV_ARRAY("", 10, 2);
            FAIL() << "an empty exact name must be refused";
        } catch (const xDuplicateName& e) {
            EXPECT_TRUE(e.name.IsEmpty());
            EXPECT_EQ(e.UserText().Find("already in use"), -1) << e.UserText().c_str();
            EXPECT_NE(e.UserText().Find("no name"), -1) << e.UserText().c_str();
        }
    }
}

TEST_F(ElementNames, NameExistsIgnoresCaseAndOnlyFindsNamedKinds) {
    model.Add(new QV_LOCATION("Dock", "1", 0, 0));
    model.Add(new QV_MACRO("Speed", "10", ""));
    model.Add(new QV_ARRAY("Table", 5, 2));
    // This search ignores letter case, although the register treats "Dock" and "dock" as two
    // names. It also looks within one type only, and does not find the macro or the array even
    // though the model holds both.
    EXPECT_TRUE(model.NameExists("DOCK", QV_ELEMENT::LOCATION));
    EXPECT_FALSE(model.NameExists("Dock", QV_ELEMENT::ENTITY));
    EXPECT_FALSE(model.NameExists("Speed", QV_ELEMENT::MACRO));
    EXPECT_FALSE(model.NameExists("Table", QV_ELEMENT::ARRAY));
}

TEST_F(ElementNames, IndexNumbersStartAtOneForEachType) {
    // None of these elements is added to the model: the index is given when an element is made,
    // and each type counts for itself.
    QV_MACRO macro("", "", "");
    QV_LOCATION a("", "1", 0, 0);
    QV_LOCATION b("", "1", 0, 0);
    QV_ENTITY entity("", 0, 0);
    EXPECT_EQ(macro.index, 1);
    EXPECT_EQ(a.index, 1);
    EXPECT_EQ(b.index, 2);
    EXPECT_EQ(entity.index, 1);
}

TEST(ElementCounters, RefusedWhileNoModelExists) {
    { MODEL model("C:\\a", kModelFileHeader); }
    // The model in the block above is already destroyed, and its counters went with it. Both
    // accessors then throw instead of returning a pointer.
    try {
        QV_ELEMENT::pIndexNumbers(QV_ELEMENT::LOCATION);
        FAIL();
    } catch (const xModelWrite& e) {
        EXPECT_EQ(e.text, "QV_ELEMENT::pIndexNumbers not initialized");
        EXPECT_EQ(e.caption, "Model Write Error");
    }
    try {
        QV_ELEMENT::pNameCounters(QV_ELEMENT::LOCATION);
        FAIL();
    } catch (const xModelWrite& e) {
        EXPECT_EQ(e.text, "QV_ELEMENT::pNameCounters not initialized");
    }
    EXPECT_THROW(QV_LOCATION("", "1", 0, 0), xModelWrite);
}

// Names are cleared when a model is made, not later: the general options register theirs first,
// so a chart element named like one of them is refused, and a second generation starts afresh.
TEST(UsedNamesRegister, ClearedWhenAModelIsMadeSoEachGenerationStartsAfresh) {
    for (int generation = 0; generation < 2; ++generation) {
        MODEL model("C:\\charts\\plant", kModelFileHeader);
        RegisterName("WarmupTime");
        // The first generation registers "Dock" too, so the second would be refused here if making
        // its model had not emptied the register.
        QV_LOCATION location("Dock", "1", 0, 0);
        EXPECT_THROW(QV_VARIABLE("WarmupTime", 2, 0, "0"), xDuplicateName) << "generation " << generation;
        QV_LOCATION unnamed("", "1", 0, 0);
        EXPECT_EQ(unnamed.name, "Location1") << "counters start again with each model";
    }
}

// Thousands of names, short and long, through every growth of the register: each is taken once,
// refused the second time, told apart by letter case, and free again once the register is emptied.
TEST(UsedNamesRegister, ManyNamesAreEachRegisteredOnce) {
    // No model is made in this test, as exact names need no counters, so the register has to be
    // emptied by hand.
    ClearUsedNames();
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) {
        names.push_back("Step" + std::to_string(i));
        names.push_back("A_rather_long_name_for_step_" + std::to_string(i) + "_inQ");
    }
    // Each round registers 10000 names. The second succeeds only if the clearing at the end of the
    // first has freed them all.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& name : names) EXPECT_NO_THROW(RegisterName(name.c_str())) << name;
        for (const std::string& name : names) EXPECT_THROW(RegisterName(name.c_str()), xDuplicateName) << name;
        EXPECT_NO_THROW(RegisterName("step0"));
        EXPECT_NO_THROW(RegisterName("STEP0"));
        ClearUsedNames();
    }
}

// Names are cleaned and hashed a word at a time in the register's room, where a refused name
// leaves its characters behind: a name of every length is found again however it was
// registered (made from a text or exact), and what lies after it in the room is no part of it.
TEST(UsedNamesRegister, NamesOfEveryLengthAreFoundHoweverTheyWereRegistered) {
    // Needed for the counter on the next line, which can be had only while a model exists.
    MODEL model("C:\\charts\\plant", kModelFileHeader);
    std::int32_t* counter = QV_ELEMENT::pNameCounters(QV_ELEMENT::LOCATION);
    // Cut to each length from 1 to 40, this puts blanks and hyphens at the end as well as inside:
    // 3 characters give "Ab_", while 6 give "Ab_cd", the final blank being trimmed.
    const std::string letters = "Ab-cd efGh-ij klMn-op qrSt-uv wxYz-01 2345-6789";
    const std::string leftBehind(64, 'Z');
    // The 64 letters Z are already registered, so this attempt must fail; it is made only for the
    // characters it leaves behind, which outreach the names tested.
    const auto leaveCharactersInTheRoom = [&] {
        ELEM_TEXT refused;
        EXPECT_THROW(MakeElementName(refused, leftBehind.c_str(), "Location", counter), xDuplicateName);
    };
    // Trims before it replaces. In the other order a blank at the end would become an underscore
    // and stay.
    const auto cleaned = [](std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        for (char& c : text) {
            if (c == ' ' || c == '-') c = '_';
        }
        return text;
    };
    for (std::size_t n = 1; n <= 40; ++n) {
        ClearUsedNames();
        RegisterName(leftBehind.c_str());
        const std::string text = letters.substr(0, n);
        const std::string name = cleaned(text);
        leaveCharactersInTheRoom();
        ELEM_TEXT made;
        MakeElementName(made, text.c_str(), "Location", counter);
        EXPECT_EQ(made.View(), name) << n;
        EXPECT_THROW(RegisterName(name.c_str()), xDuplicateName) << "a made name, found exactly: " << n;
        leaveCharactersInTheRoom();
        // This is what the name would look like if the first Z left behind it were read as part of
        // it, so it must count as a different name.
        EXPECT_NO_THROW(RegisterName((name + "Z").c_str())) << n;
        EXPECT_NO_THROW(RegisterName(name.substr(0, name.size() - 1).c_str())) << n;

        // The added letter gives a name not yet registered and moves each character by one place.
        // This time the exact form is registered first and the made form must run into it.
        const std::string other = "q" + text;
        RegisterName(cleaned(other).c_str());
        leaveCharactersInTheRoom();
        ELEM_TEXT again;
        EXPECT_THROW(MakeElementName(again, (other + "  ").c_str(), "Location", counter), xDuplicateName)
            << "an exact name, found when made: " << n;
        EXPECT_EQ(again.View(), cleaned(other)) << n;
    }
}

// A location's texts end at their first NUL, as a C string given for them does.
TEST_F(ElementNames, ALocationsTextsEndAtTheirFirstNul) {
    // The explicit lengths keep the NULs inside the strings: 9 covers "Dock", the NUL and "Gate".
    // The refusal at the end shows that the name is registered as cut, too.
    const CString name("Dock\0Gate", 9), capacity("12\0", 3);
    QV_LOCATION location(name, capacity, 1, 1);
    EXPECT_EQ(location.name.View(), "Dock");
    EXPECT_EQ(location.capacity.View(), "12");
    EXPECT_THROW(QV_LOCATION("Dock", "1", 1, 1), xDuplicateName);
}

TEST(ModelExceptions, CopiesKeepTextCaptionAndName) {
    const xDuplicateName original("Dock");
    const xDuplicateName copy = original;
    EXPECT_EQ(copy.name, "Dock");
    EXPECT_EQ(copy.text, original.text);
    const xModelWrite write("disk full");
    const xModelWrite writeCopy = write;
    EXPECT_EQ(writeCopy.text, "disk full");
    EXPECT_EQ(writeCopy.caption, "Model Write Error");

    RecordingServices services;
    tv::ScopedSeam<AppServices> installed(services);
    EXPECT_EQ(writeCopy.Report(), tv::mb::kIdOk);
    // Stops the test if no box was recorded, because the lines below read the first one.
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_TRUE(services.boxes[0].host);
    EXPECT_EQ(services.boxes[0].text, "disk full");
    EXPECT_EQ(services.boxes[0].caption, "Model Write Error");
    EXPECT_EQ(services.boxes[0].flags, tv::mb::kOk);
}

}  // namespace
