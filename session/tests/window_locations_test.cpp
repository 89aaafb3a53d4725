/*
 * Checks ParseNextInt, which reads one number per call and leaves its cursor where the next call
 * starts.
 */
#include "session/window_locations.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// One cursor runs through all the calls; asking for more numbers than the text holds shows the 0
// given at its end.
std::vector<int> Numbers(const char* text, int count) {
    std::vector<int> out;
    const char* cursor = text;
    for (int i = 0; i < count; ++i) out.push_back(ParseNextInt(cursor));
    return out;
}

TEST(ParseNextInt, ReadsTheNumbersOfAPositionText) {
    struct Case {
        const char* text;
        std::vector<int> numbers;
    } cases[] = {
        {"-5,7", {-5, 7}},
        {"", {0, 0}},
        {"100,50,800,600  (x,y,cx,cy)", {100, 50, 800, 600, 0}},
        {"734,658  (x,y)", {734, 658, 0}},
        {"  12 , 34", {12, 34}},
        {"x=3,y=-4", {3, -4}},
        {"1,,2", {1, 2, 0}},
        {"99999999999,-99999999999", {INT_MAX, INT_MIN}},
    };
    // For "1,,2" the second read skips the empty field and gives 2, so the third is already at the
    // end and gives 0.
    for (const Case& c : cases) EXPECT_EQ(Numbers(c.text, static_cast<int>(c.numbers.size())), c.numbers) << c.text;
}

TEST(ParseNextInt, StaysAtTheEndOfTheText) {
    const char* text = "5";
    const char* cursor = text;
    EXPECT_EQ(ParseNextInt(cursor), 5);
    EXPECT_EQ(cursor, text + 1);
    EXPECT_EQ(ParseNextInt(cursor), 0);
    EXPECT_EQ(cursor, text + 1);
}

}  // namespace
