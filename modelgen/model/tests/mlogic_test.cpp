#include "modelgen/model/mlogic.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/run_arena.h"
#include "modelgen/model/tests/mlogic_lines.h"

namespace {

struct AppendCase {
    const char* what;
    std::vector<const char*> appends;
    std::vector<std::string> lines;
};

TEST(MLogicAppendText, CutsAtCarriageReturnLineFeedOnly) {
    const std::vector<AppendCase> cases = {
        {"one text with CR LF", {"A\r\nB"}, {"A", "B"}},
        {"CR LF ending the first append", {"A\r\n", "B"}, {"A", "B"}},
        {"appends without CR LF extend the line", {"A", "B"}, {"AB"}},
        {"two CR LF give an empty line", {"A\r\n\r\nB"}, {"A", "", "B"}},
        {"lone CR and lone LF stay in the line", {"A\rB\nC"}, {"A\rB\nC"}},
        {"a leading line feed only asks for a new line", {"A", "\nlost", "B"}, {"A", "B"}},
        {"the line marker", {"A", kLineMarker, "B"}, {"A", "B"}},
        {"an empty text starts an empty first line", {"", "B"}, {"B"}},
        {"nothing appended", {}, {}},
        {"a line feed right after a cut drops the rest", {"A\r\n\nB", "C"}, {"A", "C"}},
        {"a text ending in CR LF leaves an empty line", {"A\r\n"}, {"A", ""}},
        {"a lone CR before a cut", {"A\rB\r\nC"}, {"A\rB", "C"}},
        {"a lone CR right after a cut", {"A\r\n\rB\r\nC"}, {"A", "\rB", "C"}},
        {"CR ending one text and a line feed beginning the next are no cut", {"A\r", "\nB", "C"}, {"A\r", "C"}},
        {"CR LF alone after a lone CR", {"A\r", "\r\n", "B"}, {"A\r", "B"}},
    };
    for (const auto& c : cases) {
        MLOGIC logic;
        for (const char* text : c.appends) logic.AppendText(text);
        EXPECT_EQ(Lines(logic), c.lines) << c.what;
    }
}

TEST(MLogicAppendText, NullDoesNothingAndShiftOperatorsChain) {
    MLOGIC logic;
    logic.AppendText(nullptr);
    EXPECT_TRUE(logic.IsEmpty());

    MLOGIC other;
    other << "X = " << 42 << kLineMarker << CString("Y");
    EXPECT_EQ(Lines(other), (std::vector<std::string>{"X = 42", "Y"}));

    logic << "begin" << kLineMarker << other << "end";
    EXPECT_EQ(Lines(logic), (std::vector<std::string>{"begin", "X = 42", "Y", "end"}));

    other << kLineMarker << other;  // appending a text to itself copies its lines once
    EXPECT_EQ(Lines(other), (std::vector<std::string>{"X = 42", "Y", "X = 42", "Y"}));
}

TEST(MLogicAppendText, LongAndManyLinesKeepTheirTextsAndBounds) {
    // More lines and longer ones than a text first has room for, each built of several pieces.
    MLOGIC logic;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        std::string line;
        for (int piece = 0; piece <= i % 5; ++piece) {
            const std::string text = std::to_string(i) + std::string(static_cast<std::size_t>(i * 7), 'a' + piece % 26);
            logic.AppendText(text.c_str());
            line += text;
        }
        logic << kLineMarker;
        expected.push_back(line);
    }
    EXPECT_EQ(Lines(logic), expected);
    for (std::uint32_t i = 0; i < logic.GetCount(); ++i) EXPECT_EQ(logic.LineView(i), expected[i]) << i;

    MLOGIC copy;
    copy << "first" << kLineMarker << logic << logic;
    std::vector<std::string> twice = {"first"};
    twice.insert(twice.end(), expected.begin(), expected.end());
    twice.insert(twice.end(), expected.begin(), expected.end());
    EXPECT_EQ(Lines(copy), twice);

    logic << logic;  // new-line request pending: the copies start lines of their own
    EXPECT_EQ(Lines(logic).size(), 80u);
    EXPECT_EQ(Lines(logic).back(), expected.back());
}

struct JoinCase {
    const char* what;
    std::vector<const char*> before;  // appended to the target first
    std::vector<const char*> other;   // make the text that is appended whole
};

// A text appended whole gives the lines its lines would give appended one piece at a time, each
// followed by a new-line request: its first line extends an unfinished last line, starts after
// a requested one, and empty lines, lines with a lone CR and many lines come over as they are.
TEST(MLogicAppendText, AnotherTextGivesWhatItsLinesAsPiecesWouldGive) {
    const std::vector<JoinCase> cases = {
        {"onto an unfinished line", {"A"}, {"B", kLineMarker, "C"}},
        {"after a requested line", {"A", kLineMarker}, {"B", kLineMarker, "C"}},
        {"into an empty text", {}, {"B\r\nC"}},
        {"onto an empty unfinished line", {""}, {"B"}},
        {"an empty first line onto an unfinished one", {"A"}, {"", kLineMarker, "C"}},
        {"empty lines inside", {"A", kLineMarker}, {"B\r\n\r\n\r\nC\r\n"}},
        {"a lone CR stays in its line", {"A"}, {"x\ry", kLineMarker, "z"}},
        {"an empty text changes nothing, not even the pending request", {"A"}, {}},
        {"many lines onto many lines",
         {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11"},
         {"a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\nl"}},
    };
    for (const bool inArena : {false, true}) {
        std::unique_ptr<tv::RunArena> arena;
        if (inArena) arena = std::make_unique<tv::RunArena>();
        for (const auto& c : cases) {
            MLOGIC other;
            for (const char* text : c.other) other << text;
            MLOGIC whole;
            MLOGIC pieces;
            for (const char* text : c.before) {
                whole << text;
                pieces << text;
            }
            whole << other << "end";
            for (const std::string& line : Lines(other)) pieces.AddPiece(line.c_str()) << kLineMarker;
            pieces << "end";
            EXPECT_EQ(Lines(whole), Lines(pieces)) << c.what << (inArena ? " (arena)" : "");
        }
    }
}

// Literals, whose length and lack of a CR the compiler may settle, strings of known length and
// texts read at run time all give the same lines, across the room a text first has.
TEST(MLogicAppendText, LiteralsStringsAndRunTimeTextsGiveTheSameLines) {
    std::vector<std::string> runTime;
    MLOGIC literals;
    MLOGIC strings;
    const auto both = [&](const char* text) {
        runTime.emplace_back(text);
        strings << CString(text);
    };
    literals << "MOVE FOR " << kLineMarker << "" << "ActTime(" << "5*60" << ")" << kLineMarker;
    for (const char* text : {"MOVE FOR ", kLineMarker, "", "ActTime(", "5*60", ")", kLineMarker}) both(text);
    literals << "A literal of more characters than the room a text is given first, then more" << "."
             << "\nthis is dropped" << "B\r\nC" << "\r\n" << "\r\n" << "D\r" << "\n" << "E";
    for (const char* text : {"A literal of more characters than the room a text is given first, then more", ".",
                             "\nthis is dropped", "B\r\nC", "\r\n", "\r\n", "D\r", "\n", "E"}) {
        both(text);
    }
    MLOGIC texts;
    for (const std::string& text : runTime) texts.AppendText(text.c_str());
    const std::vector<std::string> expected = {
        "MOVE FOR ", "ActTime(5*60)", "A literal of more characters than the room a text is given first, then more.",
        "B", "C", "", "D\r", "E"};
    EXPECT_EQ(Lines(literals), expected);
    EXPECT_EQ(Lines(texts), expected);
    EXPECT_EQ(Lines(strings), expected);
}

// A first piece about as long as the room a new text has, or longer, in an arena or not.
TEST(MLogicAppendText, AFirstPieceLargerThanTheFirstRoomIsKept) {
    for (const bool inArena : {false, true}) {
        std::unique_ptr<tv::RunArena> arena;
        if (inArena) arena = std::make_unique<tv::RunArena>();
        for (const std::size_t n : {47u, 48u, 63u, 64u, 65u, 300u}) {
            const std::string text(n, 'x');
            MLOGIC logic;
            logic << text.c_str() << "y" << kLineMarker << "z";
            EXPECT_EQ(Lines(logic), (std::vector<std::string>{text + "y", "z"})) << n << (inArena ? " (arena)" : "");
            MLOGIC whole;
            whole << logic;
            EXPECT_EQ(Lines(whole), Lines(logic)) << n << (inArena ? " (arena)" : "");
        }
    }
}

// A string is appended as its text reads: a nul ends it, as it always has.
TEST(MLogicAppendText, AStringEndsAtANul) {
    MLOGIC logic;
    logic << CString("A\0" "B", 3) << CString("C\r\n\0" "D\r\nE", 7) << CString("", 0) << "F";
    EXPECT_EQ(Lines(logic), (std::vector<std::string>{"AC", "F"}));
}

// A text of known length is looked over in place when short, by the library when longer: either
// way it gives the lines its characters give as a nul-ended text. A CR LF, a lone CR, a nul or
// a line feed, at each place around the bound between the two ways.
TEST(MLogicAppendText, ACountedTextGivesTheLinesOfItsCharacters) {
    std::vector<std::string> texts = {"1", "Clerk10", "\n", "\r", "\r\n", std::string(1, '\0')};
    for (const std::size_t n : {1u, 2u, 15u, 16u, 17u, 40u}) {
        for (const std::string& mark : {std::string("\r\n"), std::string("\r"), std::string(1, '\0'), std::string("\n")}) {
            for (const std::size_t at : {std::size_t{0}, std::size_t{1}, n < 2 ? 0 : n - 2, n - 1, n}) {
                std::string text(n, 'x');
                text.insert(at, mark);
                texts.push_back(text);
            }
        }
    }
    for (const std::string& text : texts) {
        MLOGIC counted;
        MLOGIC scanned;
        counted << "A" << CString(text) << "B" << kLineMarker << CString(text);
        scanned << "A";
        scanned.AppendText(text.c_str()).AppendText("B").AppendText(kLineMarker).AppendText(text.c_str());
        EXPECT_EQ(Lines(counted), Lines(scanned)) << "text of " << text.size() << ": " << text;
        MLOGIC direct;
        direct.AppendCounted(text.c_str(), text.size());
        MLOGIC alone;
        alone.AppendText(text.c_str());
        EXPECT_EQ(Lines(direct), Lines(alone)) << "text of " << text.size() << ": " << text;
    }
}

TEST(MLogicAppendText, WholeNumbersKeepTheirSign) {
    MLOGIC logic;
    logic << INT_MIN << " " << -7 << " " << 0 << " " << INT_MAX;
    EXPECT_EQ(Lines(logic), (std::vector<std::string>{"-2147483648 -7 0 2147483647"}));
}

// The first lines' offsets are kept apart from the later ones, which grow an array of their own:
// every line count around those bounds keeps each line, refuses the index past the last, and
// copies itself whole.
TEST(MLogicLine, LineCountsAroundTheFirstFewKeepTheirBounds) {
    for (int count = 1; count <= 13; ++count) {
        MLOGIC logic;
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i) {
            expected.push_back("L" + std::to_string(i) + std::string(static_cast<std::size_t>(i * 3), 'x'));
            logic << expected.back().c_str() << kLineMarker;
        }
        EXPECT_EQ(Lines(logic), expected) << count;
        EXPECT_THROW(logic.LineView(static_cast<std::uint32_t>(count)), xMODEL) << count;
        logic << logic;
        std::vector<std::string> twice = expected;
        twice.insert(twice.end(), expected.begin(), expected.end());
        EXPECT_EQ(Lines(logic), twice) << count;
    }
}

TEST(MLogicLine, OutOfRangeIsAModelError) {
    MLOGIC logic;
    logic << "A";
    EXPECT_EQ(logic.Line(0), "A");
    try {
        logic.Line(1);
        FAIL();
    } catch (const xMODEL& e) {
        EXPECT_EQ(e.text, "MLOGIC: index out of range");
        EXPECT_EQ(e.caption, "Model Creation Error");
    }
}

}  // namespace
