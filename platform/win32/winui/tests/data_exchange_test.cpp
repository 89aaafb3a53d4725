/*
 * Checks a dialog's data exchange in both directions against real controls: UpdateData(FALSE)
 * carries fields to controls, UpdateData(TRUE) carries controls to fields. The fixture opens a
 * fresh modeless dialog for each test, so every test starts from the values that initialisation
 * loaded. The tests then change one side directly, run the exchange and look at the other side. A
 * parameterised test feeds unreadable numbers and looks at the message, the focus and which fields
 * changed.
 */
#include "platform/win32/winui/data_exchange.h"

#include <gtest/gtest.h>

#include "platform/win32/winui/testing/modal_driver.h"
#include "platform/win32/winui/tests/probe_dialog.h"

using tv::win::testing::MessageBoxAnswerer;

namespace {

class DataExchangeTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests may use dlg.m_hWnd
    // unchecked.
    void SetUp() override { ASSERT_TRUE(dlg.Create(IDD_PROBE)); }
    CString Text(int id) const { return dlg.GetDlgItemText(id); }
    void SetText(int id, const char* text) { dlg.SetDlgItemText(id, text); }
    ProbeDialog dlg;
};

TEST_F(DataExchangeTest, InitialisationPutsEveryFieldIntoItsControl) {
    EXPECT_TRUE(dlg.initialised);
    EXPECT_STREQ(Text(IDC_TEXT), "start");
    EXPECT_STREQ(Text(IDC_NUMBER), "7");
    EXPECT_STREQ(Text(IDC_REAL), "2.5");
    EXPECT_STREQ(Text(IDC_COMBO_EDIT), "typed");  // no item matches: the edit part takes the text
    EXPECT_EQ(SendDlgItemMessageA(dlg.m_hWnd, IDC_COMBO_LIST, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessageA(dlg.m_hWnd, IDC_CHECK, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(DataExchangeTest, SaveCopiesEveryControlIntoItsField) {
    SetText(IDC_TEXT, "changed");
    // Blanks around the number are accepted: " -42 " is saved as -42.
    SetText(IDC_NUMBER, " -42 ");
    SetText(IDC_REAL, "1e3");
    SetText(IDC_COMBO_EDIT, "free text");
    // One selection feeds two fields on saving: item 2 gives comboList its text "gamma" and
    // listIndex the zero-based 2.
    SendDlgItemMessageA(dlg.m_hWnd, IDC_COMBO_LIST, CB_SETCURSEL, 2, 0);
    // BST_INDETERMINATE is 2, so the check field has to carry three states, not just on and off.
    SendDlgItemMessageA(dlg.m_hWnd, IDC_CHECK, BM_SETCHECK, BST_INDETERMINATE, 0);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(dlg.text, "changed");
    EXPECT_EQ(dlg.number, -42);
    EXPECT_DOUBLE_EQ(dlg.real, 1000.0);
    EXPECT_STREQ(dlg.comboEdit, "free text");
    EXPECT_STREQ(dlg.comboList, "gamma");
    EXPECT_EQ(dlg.listIndex, 2);
    EXPECT_EQ(dlg.check, 2);
}

TEST_F(DataExchangeTest, LoadingAComboStringSelectsTheMatchingItem) {
    // A prefix is enough to match: "gam" selects item 2, and the edit part then shows the whole
    // "gamma".
    dlg.comboEdit = "gam";
    // Neither -1 nor "unknown" names an item, so the list ends up without a selection and saving
    // turns "unknown" into an empty string.
    dlg.listIndex = -1;
    dlg.comboList = "unknown";
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(SendDlgItemMessageA(dlg.m_hWnd, IDC_COMBO_EDIT, CB_GETCURSEL, 0, 0), 2);
    EXPECT_STREQ(Text(IDC_COMBO_EDIT), "gamma");
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(dlg.comboList, "");
    EXPECT_EQ(dlg.listIndex, -1);
}

struct BadNumber {
    int control;
    const char* text;
    const char* message;
};

class BadNumberTest : public DataExchangeTest, public ::testing::WithParamInterface<BadNumber> {};

TEST_P(BadNumberTest, FailsWithMessageAndFocusOnTheControlLeavingFieldsAsTheyWere) {
    const BadNumber& bad = GetParam();
    SetText(IDC_TEXT, "not kept");
    SetText(bad.control, bad.text);
    // Must be alive before UpdateData, whose message box would otherwise wait for a person.
    MessageBoxAnswerer answerer;
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, bad.message);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, bad.control));
    // 7 and 2.5 are the values loaded at initialisation; a refused text must not overwrite them,
    // not even with zero.
    EXPECT_EQ(dlg.number, 7);
    EXPECT_DOUBLE_EQ(dlg.real, 2.5);
    // Controls before the bad one were already copied, as the exchange runs in order.
    EXPECT_STREQ(dlg.text, "not kept");
}

// 99999999999 is all digits but exceeds a 32-bit int, and 1e999 exceeds a double; "nan" is refused
// although strtod would take it.
INSTANTIATE_TEST_SUITE_P(Numbers, BadNumberTest,
                         ::testing::Values(BadNumber{IDC_NUMBER, "12abc", "Please enter an integer."},
                                           BadNumber{IDC_NUMBER, "", "Please enter an integer."},
                                           BadNumber{IDC_NUMBER, "99999999999", "Please enter an integer."},
                                           BadNumber{IDC_REAL, "1.5.2", "Please enter a number."},
                                           BadNumber{IDC_REAL, "x", "Please enter a number."},
                                           BadNumber{IDC_REAL, "nan", "Please enter a number."},
                                           BadNumber{IDC_REAL, "1e999", "Please enter a number."}));

}  // namespace
