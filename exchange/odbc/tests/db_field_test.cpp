/*
 * Checks the SQL text that the text, yes/no and integer fields produce, without opening a
 * database. Definitions take their type names from the driver passed in, while literals depend on
 * the kind of the field and the value given.
 */
#include "exchange/odbc/db_field.h"

#include <gtest/gtest.h>

#include "exchange/odbc/odbc_driver.h"

TEST(DbField, DefinitionsFollowTheDriversTypeNames) {
    MsAccessOdbcDriver access;
    MsExcelOdbcDriver excel;
    SqliteOdbcDriver sqlite;
    EXPECT_STREQ(TDbTextField("Name", &access, 255, "0").definition(), "Name TEXT(255)");
    // A yes/no column is a text column of ten characters, because its values are stored as the
    // words Yes and No.
    EXPECT_STREQ(TDbBitField("Interrupt", &access).definition(), "Interrupt TEXT(10)");
    EXPECT_STREQ(TDbLongField("Id", &access).definition(), "Id LONG");
    EXPECT_STREQ(TDbLongField("Id", &excel).definition(), "Id NUMBER");
    EXPECT_STREQ(TDbLongField("Id", &sqlite).definition(), "Id INTEGER");
    EXPECT_EQ(TDbBitField("B", &access).size(), 10);
    EXPECT_STREQ(TDbBitField("B", &access).defaultText(), "No");
    EXPECT_EQ(TDbLongField("L", &access).size(), 16);
    EXPECT_STREQ(TDbLongField("L", &access).defaultText(), "0");
}

// A quote inside a text is doubled, so O'Neil stays one literal. A yes/no field compares the whole
// text with "yes", ignoring case, and a number field keeps only the leading number: "5; DELETE
// FROM Activity" gives 5 and "x" gives 0.
TEST(DbField, EveryLiteralIsOneValueOfItsColumnsKind) {
    MsAccessOdbcDriver d;
    TDbTextField text("T", &d, 255, "0");
    TDbBitField bit("B", &d);
    TDbLongField number("L", &d);
    struct Case {
        CString got;
        const char* want;
    } cases[] = {
        {text.literal(CString("Drill")), "'Drill'"},
        {text.literal(CString("O'Neil")), "'O''Neil'"},
        {text.literal(CString("'); DROP TABLE Activity; --")), "'''); DROP TABLE Activity; --'"},
        {text.literal(CString("''")), "''''''"},
        {text.literal(CString()), "null"},
        {text.literal(7), "'7'"},
        {text.literal(-7L), "'-7'"},
        {text.literal(4294967295UL), "'4294967295'"},
        {bit.literal(1), "'Yes'"},
        {bit.literal(0), "'No'"},
        {bit.literal(5L), "'Yes'"},
        {bit.literal(CString("yes")), "'Yes'"},
        {bit.literal(CString("Yes' OR '1'='1")), "'No'"},
        {number.literal(-3), "-3"},
        {number.literal(4294967295UL), "4294967295"},
        {number.literal(-12L), "-12"},
        {number.literal(CString("5; DELETE FROM Activity")), "5"},
        {number.literal(CString("x")), "0"},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.got, c.want);
}
