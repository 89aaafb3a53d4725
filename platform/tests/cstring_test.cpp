/*
 * Pins down the CString behaviour callers rely on: out-of-range positions are clamped instead of
 * failing, case changes touch ASCII letters only, and formatting and direct buffer writes keep the
 * length right.
 */
#include "platform/cstring.h"

#include <gtest/gtest.h>

TEST(CStringTest, SubstringsClampOutOfRange) {
    const CString s("C:\\Charts\\Flow.flo");
    EXPECT_EQ(s.Left(2), "C:");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(100), s);
    // "C:\Charts\" is 10 characters long, so index 10 is the F.
    EXPECT_EQ(s.Mid(10), "Flow.flo");
    EXPECT_EQ(s.Mid(10, 4), "Flow");
    EXPECT_EQ(s.Mid(100), "");
    // A negative start counts as 0 and the count stays whole, so two characters come back.
    EXPECT_EQ(s.Mid(-3, 2), "C:");
    EXPECT_EQ(s.Right(3), "flo");
    EXPECT_EQ(s.Right(0), "");
    EXPECT_EQ(s.Right(99), s);
}

TEST(CStringTest, FindAndReverseFind) {
    const CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find("b", 9), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(CString().ReverseFind('.'), -1);
}

TEST(CStringTest, CaseRulesAreAsciiOnly) {
    CString s("Ab\xC4z");
    s.MakeUpper();
    EXPECT_EQ(s, "AB\xC4Z");
    s.MakeLower();
    EXPECT_EQ(s, "ab\xC4z");
    EXPECT_EQ(CString("WarmupTime").CompareNoCase("warmuptime"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    // These bytes are one letter in two cases in Latin-1, yet they do not compare equal here.
    EXPECT_GT(CString("\xE4").CompareNoCase("\xC4"), 0);
}

TEST(CStringTest, TrimReplaceFormat) {
    CString s("  \t text \r\n");
    s.TrimLeft();
    EXPECT_EQ(s, "text \r\n");
    s.TrimRight();
    EXPECT_EQ(s, "text");
    CString r("a--b--c");
    EXPECT_EQ(r.Replace("--", "+"), 2);
    EXPECT_EQ(r, "a+b+c");
    EXPECT_EQ(r.Replace('+', '-'), 2);
    // An empty search text matches nothing.
    EXPECT_EQ(r.Replace("", "x"), 0);
    CString f;
    f.Format("%2u:%02u %s %.1f", 8u, 5u, "pm", 1.25);
    // 1.25 is exact in binary, so the tie goes to the even digit and gives 1.2.
    EXPECT_EQ(f, " 8:05 pm 1.2");
    CString longer;
    longer.Format("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(longer.GetLength(), 5000);
}

TEST(CStringTest, BufferAndConcatenation) {
    CString s;
    char* p = s.GetBuffer(8);
    p[0] = 'h';
    p[1] = 'i';
    p[2] = '\0';
    // Finds the new length from the NUL written above: 2, although 8 were asked for.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_EQ("<" + s + '>', "<hi>");
    s += 'x';
    s += "yz";
    EXPECT_EQ(s, "hixyz");
    EXPECT_EQ(s.GetAt(99), '\0');
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_EQ(CString('-', 3), "---");
}
