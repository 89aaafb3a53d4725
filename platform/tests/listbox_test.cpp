#include "platform/os/list_box.h"
#include "foundation/testing/test_list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tv::testing::BoxLines;
using tv::testing::TestListBox;

namespace {

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(_WIN32)
        ASSERT_TRUE(box.IsReal()) << "the list box control could not be created";
#endif
        for (const char* line : {"a", "b", "c"}) tv::ListBoxAddString(box.get(), line);
    }
    TestListBox box;
};

}  // namespace

TEST_F(ListBoxTest, LinesStayInTheOrderGiven) {
    EXPECT_EQ(tv::ListBoxAddString(box.get(), "0 first by text"), 3) << "no sorting";
    EXPECT_EQ(tv::ListBoxInsertString(box.get(), 1, "x"), 1);
    EXPECT_EQ(tv::ListBoxInsertString(box.get(), -1, "end"), 5);
    EXPECT_EQ(tv::ListBoxInsertString(box.get(), 6, "at count"), 6);
    EXPECT_EQ(tv::ListBoxInsertString(box.get(), 9, "beyond"), -1);
    EXPECT_EQ(BoxLines(box.get()), (std::vector<std::string>{"a", "x", "b", "c", "0 first by text", "end", "at count"}));
    EXPECT_EQ(tv::ListBoxGetText(box.get(), 7), "");
}

TEST_F(ListBoxTest, DeleteAndReset) {
    EXPECT_EQ(tv::ListBoxDeleteString(box.get(), 1), 2) << "answers the lines left";
    EXPECT_EQ(tv::ListBoxDeleteString(box.get(), 2), -1);
    EXPECT_EQ(BoxLines(box.get()), (std::vector<std::string>{"a", "c"}));
    tv::ListBoxSetCurSel(box.get(), 1);
    tv::ListBoxResetContent(box.get());
    EXPECT_EQ(tv::ListBoxGetCount(box.get()), 0);
    EXPECT_EQ(tv::ListBoxGetCurSel(box.get()), -1);
}

TEST_F(ListBoxTest, SelectionFollowsItsLine) {
    CListBox* b = box.get();
    EXPECT_EQ(tv::ListBoxGetCurSel(b), -1) << "nothing selected at first";
    EXPECT_EQ(tv::ListBoxSetCurSel(b, 1), 1);
    EXPECT_EQ(tv::ListBoxGetCurSel(b), 1);

    tv::ListBoxInsertString(b, 0, "front");
    EXPECT_EQ(tv::ListBoxGetCurSel(b), 2) << "a line inserted above moves the selection down";
    tv::ListBoxInsertString(b, 3, "after");
    EXPECT_EQ(tv::ListBoxGetCurSel(b), 2);
    tv::ListBoxDeleteString(b, 0);
    EXPECT_EQ(tv::ListBoxGetCurSel(b), 1) << "a line deleted above moves it up";
    EXPECT_EQ(tv::ListBoxGetText(b, 1), "b");
    tv::ListBoxDeleteString(b, 1);
    EXPECT_EQ(tv::ListBoxGetCurSel(b), -1) << "deleting the selected line leaves none selected";

    EXPECT_EQ(tv::ListBoxSetCurSel(b, 0), 0);
    EXPECT_EQ(tv::ListBoxSetCurSel(b, -1), -1);
    EXPECT_EQ(tv::ListBoxGetCurSel(b), -1) << "-1 clears the selection";
    EXPECT_EQ(tv::ListBoxSetCurSel(b, 2), 2);
    EXPECT_EQ(tv::ListBoxSetCurSel(b, 7), -1);
    EXPECT_EQ(tv::ListBoxGetCurSel(b), 2) << "a bad index leaves the selection alone";
}
