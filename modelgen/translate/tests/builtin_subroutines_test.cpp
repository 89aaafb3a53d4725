/*
 * Compares the subroutines that AddBuiltInSubroutines puts into a model with a text fixture
 * holding the name, return type, parameters and logic lines of each. The fixture is read before
 * each test, and the comparison goes by index, so the order in the model counts as much as the
 * content. The tests look at the objects in the model, at bodies made under successive arenas, at
 * the model file read back, and at the error for a name already taken.
 */
#include "modelgen/translate/builtin_subroutines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/qv_general.h"
#include "modelgen/model/qv_macro.h"
#include "modelgen/model/qv_subroutine.h"
#include "modelgen/model/run_arena.h"
#include "modelgen/translate/tests/model_under_test.h"

namespace {

struct Expected {
    std::string name;
    int returnType = 0;
    std::vector<std::pair<std::string, int>> params;
    std::vector<std::string> lines;
};

// SUB name type / PARAM name type / LINE text (everything after "LINE ", blanks kept) / END.
std::vector<Expected> LoadFixture() {
    std::ifstream in(TV_TEST_SOURCE_DIR "/tests/fixtures/builtin_subroutines.txt", std::ios::binary);
    std::vector<Expected> result;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a checkout with CR LF line ends
        if (line.rfind("SUB ", 0) == 0 || line.rfind("PARAM ", 0) == 0) {
            // The name is what lies between the first and the last blank: "PARAM x 3" has them at
            // 5 and 7, which gives the name "x" and the type 3.
            std::size_t blank = line.find(' ');
            std::size_t last = line.rfind(' ');
            std::string name = line.substr(blank + 1, last - blank - 1);
            int type = std::stoi(line.substr(last + 1));
            if (line[0] == 'S') {
                result.push_back(Expected{name, type, {}, {}});
            } else {
                // PARAM and LINE belong to the latest SUB, so the fixture must have a SUB line
                // before either of them.
                result.back().params.emplace_back(name, type);
            }
        } else if (line.rfind("LINE ", 0) == 0) {
            // Only the five characters of the prefix go, so "LINE " with nothing after it stands
            // for an empty logic line.
            result.back().lines.push_back(line.substr(5));
        }
    }
    // END lines match no branch and are skipped. A file that cannot be opened gives an empty list,
    // which the count of 28 in the tests below reports.
    return result;
}

class BuiltInSubroutines : public ::testing::Test {
protected:
    void SetUp() override { expected = LoadFixture(); }

    ModelUnderTest run;
    std::vector<Expected> expected;
};

TEST_F(BuiltInSubroutines, EverySubroutineWithItsTypeParametersAndLogicInTableOrder) {
    ASSERT_EQ(expected.size(), 28u) << "fixture not found or damaged";
    AddBuiltInSubroutines(run.model);
    std::vector<QV_SUBROUTINE*> made = run.List<QV_SUBROUTINE>(QV_ELEMENT::SUBROUTINE);
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(made[i]->name.c_str(), expected[i].name);
        EXPECT_EQ(made[i]->returnType, expected[i].returnType);
        std::vector<std::pair<std::string, int>> params;
        for (std::uint32_t p = 0; p < made[i]->params.GetCount(); ++p) {
            params.emplace_back(made[i]->params.GetAt(p)->name.c_str(), made[i]->params.GetAt(p)->dataType);
        }
        EXPECT_EQ(params, expected[i].params);
        EXPECT_EQ(Lines(made[i]->logic), expected[i].lines);
    }
}

// The bodies are kept from one generation to the next: none may lie in the arena of the
// generation that first asked for them.
TEST_F(BuiltInSubroutines, EveryGenerationGetsWholeBodiesAfterTheFirstOnesArenaIsGone) {
    ASSERT_EQ(expected.size(), 28u) << "fixture not found or damaged";
    for (int generation = 0; generation < 3; ++generation) {
        SCOPED_TRACE(generation);
        // Declared before the model and so destroyed after it; the model must not outlive memory
        // its parts may lie in.
        tv::RunArena arena;
        ModelUnderTest inRun;
        AddBuiltInSubroutines(inRun.model);
        std::vector<QV_SUBROUTINE*> made = inRun.List<QV_SUBROUTINE>(QV_ELEMENT::SUBROUTINE);
        ASSERT_EQ(made.size(), expected.size());
        for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(Lines(made[i]->logic), expected[i].lines) << expected[i].name;
        // What follows a body starts a line of its own.
        made.back()->GetLogic() << "Inc i";
        // The line is added after the comparison above, so if it leaked into the kept body, the
        // next round would find it there.
        EXPECT_EQ(Lines(made.back()->logic).back(), "Inc i");
    }
}

// The written file keeps tabs, double and trailing blanks, and the one empty line of a body.
TEST_F(BuiltInSubroutines, ModelFileCarriesTheBodiesCharacterForCharacter) {
    run.model.SetGeneral(new QV_GENERAL("", "40", "WarmupTime", "1", 2, 2, 1, "", "C:\\charts"));
    AddBuiltInSubroutines(run.model);
    modreader::Model read = run.ReadBack();
    // Points into read, which therefore has to stay alive and unchanged until the end of the test.
    const modreader::Section* section = nullptr;
    for (const modreader::Section& s : read.sections) {
        if (s.typeId == QV_ELEMENT::SUBROUTINE) section = &s;
    }
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->elements.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(section->elements[i].name, expected[i].name);
        ASSERT_FALSE(section->elements[i].logic.empty());
        EXPECT_EQ(section->elements[i].logic[0].lines, expected[i].lines);
    }
}

TEST_F(BuiltInSubroutines, ChartElementOfTheSameNameIsADuplicate) {
    for (const char* name : {"Percent", "Time", "D2", "ResetStatsAfterWarmup"}) {
        SCOPED_TRACE(name);
        // Each name gets a fresh model; a macro left over from an earlier name could raise the
        // error instead.
        ModelUnderTest other;
        other.model.Add(new QV_MACRO(name, "1", ""));
        try {
            AddBuiltInSubroutines(other.model);
            ADD_FAILURE() << "no duplicate-name error";
        } catch (const xDuplicateName& error) {
            EXPECT_STREQ(error.name, name);
        }
    }
}

}  // namespace
